/*
 * Drag and drop events are judged by droppedLog, which returns the path of an acceptable first
 * item or an empty string. An accepted drop and setFile both store the file before the text,
 * because textChanged_ compares the two and drops a file whose name differs.
 */
#include "controls/ZuFilePathTextField.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

#include "core/CatchAll.h"
#include "core/FileTypes.h"

ZuFilePathTextField::ZuFilePathTextField(QWidget* parent) : ZuEditFieldColor(parent) {
    setAcceptDrops(true);
    connect(this, &QLineEdit::textChanged, this,
            [this] { catchAll("ZuFilePathTextField.TextChange", [this] { textChanged_(); }); });
}

bool ZuFilePathTextField::accepts(const QString& path) {
    FileTypes::_Initialize();
    // Only the name is matched; the file is neither opened nor checked for existence.
    return FileTypes::TextLog()->matchesFileName(QFileInfo(path).fileName());
}

void ZuFilePathTextField::setFile(const std::optional<QFileInfo>& file) {
    // The file must be in place before setText, or textChanged_ would compare the new name with
    // the old file and forget it.
    file_ = file;
    setText(file ? file->fileName() : QString());
}

QString ZuFilePathTextField::droppedLog(const QMimeData* data) {
    if (!data || !data->hasUrls()) return {};
    // Only the first dragged item is taken.
    const QList<QUrl> urls = data->urls();
    if (urls.isEmpty() || !urls.front().isLocalFile()) return {};
    const QString path = urls.front().toLocalFile();
    return accepts(path) ? path : QString();
}

void ZuFilePathTextField::dragEnterEvent(QDragEnterEvent* event) {
    if (droppedLog(event->mimeData()).isEmpty())
        event->ignore();
    else
        event->acceptProposedAction();
}

void ZuFilePathTextField::dragMoveEvent(QDragMoveEvent* event) {
    if (droppedLog(event->mimeData()).isEmpty())
        event->ignore();
    else
        event->acceptProposedAction();
}

void ZuFilePathTextField::dropEvent(QDropEvent* event) {
    catchAll("ZuFilePathTextField.DropObject", [&] {
        const QString path = droppedLog(event->mimeData());
        if (path.isEmpty()) {
            event->ignore();
            return;
        }
        event->acceptProposedAction();
        file_ = QFileInfo(path);
        // The text change below reports the drop.
        const bool same = text() == file_->fileName();
        setText(file_->fileName());
        // QLineEdit sends no textChanged for an equal text, so a file of the same name from
        // another folder is reported here.
        if (same) emit TextChange();
    });
}

void ZuFilePathTextField::textChanged_() {
    if (file_ && text() != file_->fileName()) file_.reset();
    emit TextChange();
}
