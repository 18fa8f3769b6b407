// The folder view's row actions: keys (removal, type-ahead, up and down, select-all of the
// filtered list's files), the track menu, removing the records a row stands for from the
// library, and showing a row's file or folder in the file manager.
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSet>
#include <QThread>

#include "controls/MenuChoice.h"
#include "controls/ZuListServices.h"
#include "core/CatchAll.h"
#include "core/TR.h"
#include "core/UiServices.h"
#include "core/encodedecode_desktop.h"
#include "core/encodedecode_paths.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "platform/TickClock.h"
#include "tools/folderview/FolderList.h"
#include "tools/folderview/FolderViewHost.h"
#include "tools/folderview/folderViewControl.h"
#include "tools/wait1.h"

namespace {

FolderViewHost& host() { return Seam<FolderViewHost>::get(); }

constexpr std::int64_t kAlertConfirm = 2;
constexpr int kTypeAheadTicks = 60;
constexpr int kLoopEvery = 100;

struct MenuItem {
    const char* name;
    TR::Accessor caption;  // null: a separator
    bool fileRowsOnly;
};

// The track menu as the folder view offers it: the playlist and request items never show.
const MenuItem kMenu[] = {
    {"TrackEdit", TR::TREdit, true},
    {"TrackPreview", TR::TRPreview, true},
    {"TrackNoteRequest", TR::TRNoteRequest, true},
    {"TrackEditCategories", TR::TREditCategories, true},
    {"TrackShowHistory", TR::TRShowHistory, true},
    {"TrackShowFile", TR::TRShowFile, false},
    {"TrackMenuSeparator", nullptr, true},
    {"TrackRemovefromLibrary", TR::TRRemoveFromLibrary_ell, false},
};

std::vector<QTreeWidgetItem*> selectedInOrder(const std::vector<QTreeWidgetItem*>& rows) {
    std::vector<QTreeWidgetItem*> out;
    for (QTreeWidgetItem* row : rows)
        if (row->isSelected()) out.push_back(row);
    return out;
}

int indexIn(const std::vector<QTreeWidgetItem*>& rows, const QTreeWidgetItem* row) {
    const auto at = std::find(rows.begin(), rows.end(), row);
    return at == rows.end() ? -1 : static_cast<int>(at - rows.begin());
}

QString confirmation(const std::vector<QTreeWidgetItem*>& selected) {
    if (selected.size() >= 2) {
        QString text = TR::TRAreYouSureYouWantToRemoveXFilesFromTheLibrary_();
        const qsizetype at = text.indexOf(QLatin1String("%@"));
        if (at >= 0) text.replace(at, 2, QStringLiteral("the selected"));
        return text;
    }
    const QTreeWidgetItem* row = selected.front();
    QString text = folderview::tagOf(row).isEmpty()
                       ? TR::TRAreYouSureYouWantToRemoveAllFilesInTheFolder_X_()
                       : TR::TRAreYouSureYouWantToRemoveTheFile_X_();
    return text.replace(QLatin1String("%@"), row->text(0));
}

bool askMissingFolderBox(QWidget* parent, const QString& message, const QString& location) {
    QMessageBox box(QMessageBox::Warning, QString(), message, QMessageBox::NoButton, parent);
    box.setInformativeText(location);
    QPushButton* ok = box.addButton(TR::TROK(), QMessageBox::AcceptRole);
    QPushButton* remove = box.addButton(TR::TRRemove(), QMessageBox::DestructiveRole);
    box.setDefaultButton(ok);
    box.exec();
    return box.clickedButton() == remove;
}

}  // namespace

QTreeWidget* folderViewControl::focusedList() const {
    if (list_->hasFocus()) return list_;
    if (listFiltered_->hasFocus()) return listFiltered_;
    return nullptr;
}

bool folderViewControl::keyDown(QTreeWidget* from, QKeyEvent* event) {
    const int key = event->key();
    // Left and right open and close folders: the list's own keys.
    if (key == Qt::Key_Left || key == Qt::Key_Right) return false;
    const bool command = event->modifiers().testFlag(Qt::ControlModifier);
    std::vector<QTreeWidgetItem*> rows = visibleRows(from);
    if (from == listFiltered_ && command && key == Qt::Key_A) {
        for (QTreeWidgetItem* row : rows) row->setSelected(!folderview::tagOf(row).isEmpty());
    }
    if (key == Qt::Key_Backspace || key == Qt::Key_Delete) {
        RemoveSelected(from);
        rows = visibleRows(from);
    }
    const QString text = key == Qt::Key_Delete ? QString(QChar(127)) : event->text();
    if (!command && !text.isEmpty() && text.at(0).unicode() > 31) {
        typeAhead(from, from == list_ ? listJump_ : filteredJump_, text);
        return true;
    }
    const auto at = [&] {
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (rows[i] == from->currentItem() && rows[i]->isSelected()) return static_cast<int>(i);
        return -1;
    }();
    if (key == Qt::Key_Up && at > 0) from->setCurrentItem(rows[static_cast<std::size_t>(at - 1)]);
    if (key == Qt::Key_Down && at + 1 < static_cast<int>(rows.size()))
        from->setCurrentItem(rows[static_cast<std::size_t>(at + 1)]);
    return true;
}

void folderViewControl::typeAhead(QTreeWidget* from, TypeAhead& state, const QString& key) {
    const std::int64_t now = platform::ticks();
    if (state.jumpMatchClear < now) state.jumpMatch.clear();
    state.jumpMatchClear = now + kTypeAheadTicks;
    state.jumpMatch += key;
    for (QTreeWidgetItem* row : visibleRows(from)) {
        if (row->text(0).contains(state.jumpMatch, Qt::CaseInsensitive)) {
            from->setCurrentItem(row);
            from->scrollToItem(row);
            return;
        }
        QThread::yieldCurrentThread();
    }
}

QMenu* folderViewControl::trackMenu(QTreeWidget* from) {
    const std::vector<QTreeWidgetItem*> selected = selectedInOrder(visibleRows(from));
    if (selected.empty()) return nullptr;
    const QTreeWidgetItem* first = selected.front();
    const bool fileRow = !folderview::tagOf(first).isEmpty();
    const QString path = first->data(0, folderview::kPathRole).toString();
    // A row of no place (the search's "Searching: " row) has nothing to show in a folder.
    const bool showable = fileRow || (!path.isEmpty() && !path.contains(QLatin1String("://")));
    ZuListHost& window = Seam<ZuListHost>::get();
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("TrackMenu"));
    for (const MenuItem& item : kMenu) {
        const QString name = QString::fromLatin1(item.name);
        QAction* action =
            item.caption ? menu->addAction(item.caption(QString())) : menu->addSeparator();
        action->setObjectName(name);
        bool shown = fileRow || !item.fileRowsOnly;
        if (name == u"TrackShowFile" && !showable) shown = false;
        action->setVisible(shown);
        if (!item.caption) continue;
        if (name == u"TrackShowFile") {
            // The rows are read again when the item is chosen: a search that ended while the
            // menu was open may have emptied the list.
            menuchoice::onChosen(action, this, [this, from] {
                catchAll("folderViewControl.TrackShowFile", [&] {
                    const std::vector<QTreeWidgetItem*> rows = selectedInOrder(visibleRows(from));
                    if (!rows.empty()) showFolder(from, rows.front());
                });
            });
        } else if (name == u"TrackRemovefromLibrary") {
            menuchoice::onChosen(action, this, [this, from] {
                catchAll("folderViewControl.TrackRemoveFromLibrary", [&] { RemoveSelected(from); });
            });
        } else {
            // The main window's track commands act on the record the selection gave it.
            action->setEnabled(window.trackMenuItemAnswered(name));
            menuchoice::onChosen(action, this, [name] {
                catchAll("folderViewControl.TrackMenu",
                         [&] { Seam<ZuListHost>::get().runTrackMenuItem(name); });
            });
        }
    }
    return menu;
}

bool folderViewControl::TrackRemoveFromLibrary() {
    QTreeWidget* from = focusedList();
    if (!from) return false;
    RemoveSelected(from);
    return true;
}

bool folderViewControl::TrackShowFile() {
    QTreeWidget* from = focusedList();
    if (!from) return false;
    const std::vector<QTreeWidgetItem*> selected = selectedInOrder(visibleRows(from));
    if (!selected.empty()) showFolder(from, selected.front());
    return true;
}

// A file row's file through the main window; a folder in the file manager, or the alert
// that it is missing, whose Remove removes the folder's records.
void folderViewControl::showFolder(QTreeWidget* from, QTreeWidgetItem* row) {
    const QString path = row->data(0, folderview::kPathRole).toString();
    if (path.isEmpty()) return;  // the search's "Searching: " row stands for no place
    if (!encodedecode::filename(path).isEmpty()) {
        host().setCurrentSelectedRecord(recordOf(row));
        host().showSelectedFile();
        return;
    }
    const QFileInfo folder = encodedecode::ZuGetFolderItem(path);
    if (!encodedecode::isNone(folder) && folder.isDir()) {
        encodedecode::showInFileManager(folder.absoluteFilePath());
        return;
    }
    const QString separator = folderview::separatorOf(path);
    const bool volume = path.split(separator).size() < 3;
    const QString message = (volume ? QStringLiteral("The volume") : QStringLiteral("The folder")) +
                            QStringLiteral(" “") + row->text(0) + QStringLiteral("” is missing.");
    const QString location = encodedecode::isNone(folder) ? QString() : folder.absoluteFilePath();
    const bool remove = askMissingFolder ? askMissingFolder(message, location)
                                         : askMissingFolderBox(window(), message, location);
    if (remove) RemoveSelected(from);
}

void folderViewControl::RemoveSelected(QTreeWidget* from) {
    catchAll("folderViewControl.RemoveSelected", [&] {
        const std::vector<QTreeWidgetItem*> selected = selectedInOrder(visibleRows(from));
        if (selected.empty() || !zuDbMod::hasZuData()) return;
        zuDb& db = zuDbMod::zuData();
        if (db.trackCount() < 1) return;
        // The rows are known by their paths from here on: while the question is open a search
        // may refill the list, and its rows then are other rows.
        const std::vector<RowKey> targets = keysOf(selected);
        const int firstIndex = indexIn(visibleRows(from), selected.front());
        if (selected.size() >= 2 || !host().nodialogs()) {
            const std::int64_t answer = Seam<encodedecode::AlertService>::get().dialog(
                confirmation(selected), 0, TR::TRRemove(), QString(), false);
            if (answer != kAlertConfirm) return;
        }
        wait1& wait = wait1::instance();
        wait.showme(false);
        struct HideWait {
            wait1& w;
            ~HideWait() { w.hideme(); }
        } hide{wait};
        // Names are compared exactly: "Music:Live:" and "music:live:" are different folders.
        std::vector<std::int64_t> cleared;
        QSet<std::int64_t> seen;
        for (std::size_t i = 0; i < targets.size(); ++i) {
            if (targets.size() >= 2 && i % kLoopEvery == 0) {
                host().mainloop();
                wait.updateProgress(
                    QString::number(100 * i / std::max<std::size_t>(1, targets.size() - 1)) + u'%');
            }
            for (const std::int64_t record :
                 snapshot_.recordsOf(targets[i].path, targets[i].folder)) {
                if (record < 1 || seen.contains(record)) continue;
                seen.insert(record);
                db.clearRecord(record, 0);
                cleared.push_back(record);
            }
        }
        db.clearEmptyRecords();
        snapshot_.blank(cleared);
        removeRows(from, targets);
        const std::vector<QTreeWidgetItem*> rows = visibleRows(from);
        from->clearSelection();
        if (firstIndex >= 0 && firstIndex < static_cast<int>(rows.size()))
            from->setCurrentItem(rows[static_cast<std::size_t>(firstIndex)]);
        updateFooterStats();
    });
}

folderViewControl::RowKey folderViewControl::keyOf(const QTreeWidgetItem* row) {
    return {row->data(0, folderview::kPathRole).toString(), folderview::tagOf(row).isEmpty()};
}

std::vector<folderViewControl::RowKey> folderViewControl::keysOf(
    const std::vector<QTreeWidgetItem*>& rows) {
    std::vector<RowKey> keys;
    keys.reserve(rows.size());
    for (const QTreeWidgetItem* row : rows) keys.push_back(keyOf(row));
    return keys;
}

// The rows of the list as it is now that stand for the removed paths. Children follow their
// folder in the rows, so going from the last row up removes a file before a folder holding it.
void folderViewControl::removeRows(QTreeWidget* from, const std::vector<RowKey>& targets) {
    const std::vector<QTreeWidgetItem*> rows = visibleRows(from);
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        QTreeWidgetItem* row = *it;
        const RowKey key = keyOf(row);
        if (std::find(targets.begin(), targets.end(), key) == targets.end()) continue;
        if (row->isExpanded()) row->setExpanded(false);
        delete row;
    }
}
