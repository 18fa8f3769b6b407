// The folder view's missing-file marks: file rows in and just below the view are looked up
// on disk, at most a screenful per pass, and each keeps its verdict for its life ("M" in
// front of its record when missing, drawn red; "*" in kExistsRole when it exists).
#include <QTimer>

#include "core/encodedecode_paths.h"
#include "tools/folderview/FolderList.h"
#include "tools/folderview/folderViewControl.h"

namespace {

bool fileExists(const QString& path) {
    const QFileInfo file = encodedecode::ZuGetFolderItem(path);
    return !encodedecode::isNone(file) && file.exists();
}

}  // namespace

bool folderViewControl::missingCheckPending() const { return checkMissing_->isActive(); }

void folderViewControl::CheckMissing_Action() {
    folderview::FolderList* target = list_->isHidden() ? listFiltered_ : list_;
    const std::vector<QTreeWidgetItem*> rows = visibleRows(target);
    if (rows.empty()) return;
    const int inView = target->rowsInView();
    const int first = target->firstShownRow();
    const int last = std::min<int>(first + inView + 10, static_cast<int>(rows.size()) - 1);
    int budget = inView;
    bool stopped = false;
    for (int i = first; i <= last; ++i) {
        QTreeWidgetItem* row = rows[static_cast<std::size_t>(i)];
        const QString tag = folderview::tagOf(row);
        if (tag.isEmpty() || tag.startsWith(u'M') ||
            row->data(0, folderview::kExistsRole).toString() == u"*")
            continue;
        if (--budget < 0) {
            stopped = true;
            break;
        }
        if (fileExists(row->data(0, folderview::kPathRole).toString()))
            row->setData(0, folderview::kExistsRole, QStringLiteral("*"));
        else
            row->setData(0, folderview::kRecordRole, u'M' + tag);
    }
    target->viewport()->update();
    if (stopped) checkMissing_->start();
}
