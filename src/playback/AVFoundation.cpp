/*
 * Turns a refused microphone request into a notice for the operator: the event handler picks the
 * wording for the running macOS version and hands it to a replaceable display function. Granted
 * requests and other media types end silently.
 */
#include "playback/AVFoundation.h"

#include <QMessageBox>

#include "core/TR.h"
#include "core/encodedecode_state.h"

namespace {

void cautionBox(const QString& text) {
    QMessageBox box(QMessageBox::Warning, QString(), text, QMessageBox::Ok);
    box.exec();
}

std::function<void(const QString&)>& messageBox() {
    static std::function<void(const QString&)> show = cautionBox;
    return show;
}

}  // namespace

void AVFoundation::setMessageBoxForTesting(std::function<void(const QString&)> show) {
    messageBox() = show ? std::move(show) : std::function<void(const QString&)>(cautionBox);
}

QString AVFoundation::microphoneAccessText(double systemVersion) {
    QString text = TR::TRMicrophoneAccess();
    if (systemVersion >= 13.0) {
        const QString old = QStringLiteral("System Preferences");
        // The search ignores case and changes the first match only; a text without these English
        // words gives -1 and is shown unchanged.
        const auto at = text.indexOf(old, 0, Qt::CaseInsensitive);
        if (at >= 0) text.replace(at, old.size(), QStringLiteral("System Settings"));
    }
    return text;
}

void AVFoundation::Event_requestAccessForMediaTypeCompleted(const QString& mediaType, bool granted,
                                                            const QVariant&) {
    if (mediaType.compare(audioMediaType(), Qt::CaseInsensitive) != 0) return;
    if (granted) return;
    messageBox()(microphoneAccessText(encodedecode::macOSVersion()));
}
