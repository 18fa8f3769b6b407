// The File page and the play history: the file revealed in the file manager (or a stream's
// address opened in the browser), another file chosen for the record, the program-wide option
// that renames files when they are saved and its name format, and the play-history window.
#include <QCheckBox>
#include <QFileDialog>
#include <QPushButton>
#include <QUrl>

#include "core/CatchAll.h"
#include "core/SettingsIds.h"
#include "core/UiServices.h"
#include "core/encodedecode_datafolder.h"
#include "core/encodedecode_desktop.h"
#include "core/encodedecode_paths.h"
#include "core/encodedecode_settings.h"
#include "editor/EditorHost.h"
#include "editor/edit1.h"
#include "tools/useFilenameFormat.h"

namespace {

// A location that names a web or stream address: an http, https or icy URL that parses as one
// with a host. Anything else (a path that merely begins with "http") is a file location.
bool isWebAddress(const QString& text) {
    const QUrl url(text.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() &&
           (scheme == u"http" || scheme == u"https" || scheme == u"icy");
}

}  // namespace

// The location as the File page shows it: the path without its first "/Volumes/".
QString editorLocationText(const QString& path) {
    QString text = path;
    const qsizetype at = text.indexOf(QStringLiteral("/Volumes/"), 0, Qt::CaseInsensitive);
    if (at >= 0) text.remove(at, 9);
    return text;
}

void edit1::connectFilePage() {
    connect(showFile, &QPushButton::clicked, this,
            [this] { catchAll("edit1.showFile.Action", [&] { showFile_Action(); }); });
    connect(setFile, &QPushButton::clicked, this,
            [this] { catchAll("edit1.setFile.Action", [&] { setFile_Action(); }); });
    connect(rname, &QCheckBox::toggled, this,
            [this] { catchAll("edit1.rname.Action", [&] { rname_Action(); }); });
    connect(useFormat, &QPushButton::clicked, this,
            [this] { catchAll("edit1.useFormat.Action", [&] { useFormat_Action(); }); });
    connect(showhistorybutt, &QPushButton::clicked, this, [this] {
        catchAll("edit1.showhistorybutt.Action", [&] { showhistorybutt_Action(); });
    });
    chooseFile = [](QWidget* parent, const QString& prompt, const QString& folder) {
        return QFileDialog::getOpenFileName(parent, prompt, folder);
    };
}

void edit1::showFile_Action() {
    const QString location = thepath->text();
    if (isWebAddress(location)) {
        QString address = location.trimmed();
        const qsizetype icy = address.indexOf(QStringLiteral("icy://"), 0, Qt::CaseInsensitive);
        if (icy >= 0) address.replace(icy, 6, QStringLiteral("http://"));
        encodedecode::openAddress(QUrl(address));
        return;
    }
    if (encodedecode::isNone(editFile) || !editFile.exists()) {
        Seam<encodedecode::DialogService>::get().OKDialogSheet(
            this, QStringLiteral("The file \u201C") + encodedecode::filename(location) +
                      QStringLiteral("\u201D is missing.\n\n") + location);
        return;
    }
    encodedecode::Reveal(editFile);
}

void edit1::setFile_Action() {
    const QString prompt =
        QStringLiteral("Open the file for \u201C") + title1->text() + QStringLiteral("\u201D");
    const QString folder = encodedecode::isNone(editFile) ? QString() : editFile.absolutePath();
    const QString chosen = chooseFile ? chooseFile(this, prompt, folder) : QString();
    if (chosen.isEmpty()) return;  // cancelled: nothing changes
    editFile = QFileInfo(chosen);
    thepath->setText(editorLocationText(editFile.absoluteFilePath()));
}

void edit1::rname_Action() {
    encodedecode::resWrite(rname->isChecked() ? QStringLiteral("1") : QStringLiteral("0"),
                           SettingsIds::RenameFileOnSave, QFileInfo(), true);
    useFormat->setEnabled(rname->isChecked());
}

void edit1::useFormat_Action() { useFilenameFormat::instance().dialog(this); }

void edit1::showhistorybutt_Action() {
    if (historyShowing_) return;  // one play-history window at a time
    historyShowing_ = true;
    struct Clear {
        bool& flag;
        ~Clear() { flag = false; }
    } clear{historyShowing_};
    Seam<EditorHost>::get().showPlayHistory(RecordNumber);
}
