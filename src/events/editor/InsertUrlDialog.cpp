/*
 * Builds the fixed-size address window and runs it modally. Each change of the field passes
 * through EditField1_TextChange, which takes out line breaks and decides whether Continue is
 * enabled. Continue then runs checkedUrl, and an address that fails leaves the window open under a
 * message. The outcome travels in buttonPush_, which is set before the window closes and read by
 * dialog() once exec() has returned.
 */
#include "events/editor/InsertUrlDialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/CatchAll.h"
#include "core/TR.h"
#include "core/UiServices.h"
#include "core/encodedecode_playback.h"
#include "events/editor/EditorWindowLook.h"
#include "platform/Seam.h"

namespace {

// The commas around each name let a scheme be matched as a whole: "http" is sought as ",http,",
// while "htt" becomes ",htt," and is not found.
const QString kSchemes = QStringLiteral(",http,https,ftp,sftp,icy,rss,feed,file,");

bool hasLineEnd(const QString& text) {
    return text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n'));
}

}  // namespace

InsertUrlDialog::InsertUrlDialog(QWidget* parent) : QDialog(parent) {
    eventeditor::fixedDialog(*this, TR::TRAddEvent_col_InsertURLStreamOrTrack(), QSize(594, 156));
    EditField1_ = new QLineEdit(this);
    EditField1_->setGeometry(20, 46, 554, 22);
    StaticText1_ =
        eventeditor::label(*this, TR::TRURLofAudioFileOrLiveStream_col(), QRect(20, 14, 554, 20));
    StaticText2_ = eventeditor::label(*this, TR::TRForExample_col_http(), QRect(20, 72, 554, 20));
    eventeditor::smallFont(*StaticText2_);
    PushButton2_ = eventeditor::button(*this, TR::TRCancel(), QRect(402, 116, 80, 20));
    eventeditor::cancelOnControlPeriod(*this, *PushButton2_);
    PushButton1_ = eventeditor::button(*this, TR::TRContinue(), QRect(494, 116, 80, 20));
    PushButton1_->setDefault(true);
    PushButton1_->setEnabled(false);
    connect(EditField1_, &QLineEdit::textChanged, this,
            [this] { catchAll("App.UnhandledException", [this] { EditField1_TextChange(); }); });
    connect(PushButton1_, &QPushButton::clicked, this,
            [this] { catchAll("App.UnhandledException", [this] { PushButton1_Action(); }); });
    connect(PushButton2_, &QPushButton::clicked, this,
            [this] { catchAll("App.UnhandledException", [this] { PushButton2_Action(); }); });
    // Escape and closing the window are a cancel.
    connect(this, &QDialog::rejected, this, [this] { buttonPush_ = QStringLiteral("Cancel"); });
}

// buttonPush_ is not reset before a showing. Continue writes "OK" and a rejection writes "Cancel",
// so the value of an earlier showing does not decide this one.
QString InsertUrlDialog::dialog() {
    exec();
    return buttonPush_ == QLatin1String("OK") ? EditField1_->text() : QString();
}

QString InsertUrlDialog::checkedUrl(const QString& text, QString* error) {
    const QString url = text.trimmed();
    const qsizetype separator = url.indexOf(QStringLiteral("://"));
    if (separator < 0) {
        *error = QStringLiteral(
            "The URL is not formatted correctly. Make sure the protocol type is included at the "
            "beginning, for example \u201Chttps://\u201D to download from a website.");
        return {};
    }
    const QString scheme = url.left(separator);
    if (!kSchemes.contains(QLatin1Char(',') + scheme + QLatin1Char(','), Qt::CaseInsensitive)) {
        *error = encodedecode::unsupportedProtocolMessage();
        return {};
    }
    // Cleared on success because PushButton1_Action tells a refusal by a non-empty message, not by
    // the empty result.
    error->clear();
    return url;
}

void InsertUrlDialog::EditField1_TextChange() {
    // A pasted line break is trimmed away at once. One inside the address becomes a blank: the
    // address goes into a row of a line-based file (a schedule, an events list), which a break
    // would split; and so the change this makes does not come back here with more to do.
    const QString text = EditField1_->text();
    if (hasLineEnd(text)) {
        QString trimmed = text.trimmed();
        // Trimming came first, so breaks at the ends leave no blanks behind. Each inner character
        // is replaced by itself: "a\r\nb" gets two blanks between the letters.
        trimmed.replace(QLatin1Char('\r'), QLatin1Char(' '))
            .replace(QLatin1Char('\n'), QLatin1Char(' '));
        if (trimmed != text) {
            EditField1_->setText(trimmed);
            EditField1_->setCursorPosition(trimmed.size());
        }
    }
    // The field is read again because setText may just have changed it. Blanks alone leave
    // Continue disabled.
    PushButton1_->setEnabled(!EditField1_->text().trimmed().isEmpty());
}

void InsertUrlDialog::PushButton1_Action() {
    QString error;
    const QString url = checkedUrl(EditField1_->text(), &error);
    if (!error.isEmpty()) {
        Seam<encodedecode::DialogService>::get().OKDialogSheet(this, error);
        return;
    }
    // The trimmed text goes back into the field because dialog() takes its result from there.
    EditField1_->setText(url);
    buttonPush_ = QStringLiteral("OK");
    accept();
}

void InsertUrlDialog::PushButton2_Action() {
    buttonPush_ = QStringLiteral("Cancel");
    reject();
}
