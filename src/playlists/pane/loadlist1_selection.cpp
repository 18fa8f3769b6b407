// Selection, keys and focus of the pane's two lists: a new selection starts its preview,
// a double click loads it (after the replace question while tracks are queued), Return and
// Enter press Open, the delete keys move a saved playlist to the Trash, Space toggles the preview
// player, and typed letters select by name.
#include <QLineEdit>
#include <QListWidget>
#include <QTreeWidget>

#include "controls/ZuPushButton.h"
#include "core/TR.h"
#include "playlists/pane/MusicPlaylistReader.h"
#include "playlists/pane/PlaylistTypeAhead.h"
#include "playlists/pane/loadlist1.h"

namespace {

constexpr std::int64_t kTypeAheadTicks = 60;

QString selectedText(const QListWidget* list) {
    const QList<QListWidgetItem*> rows = list->selectedItems();
    return rows.isEmpty() ? QString() : rows.first()->text();
}

// The rows the tree holds now, top to bottom (the children of open folders included).
QList<QTreeWidgetItem*> visibleRows(const QTreeWidget* tree) {
    QList<QTreeWidgetItem*> rows;
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(tree)); *it; ++it) {
        QTreeWidgetItem* row = *it;
        bool shown = true;
        for (QTreeWidgetItem* up = row->parent(); up; up = up->parent()) shown &= up->isExpanded();
        if (shown) rows << row;
    }
    return rows;
}

}  // namespace

void OpenPlaylistControl::setButtonStates(bool fromMusicTree) {
    const bool any = !files_->selectedItems().isEmpty() || !files1_->selectedItems().isEmpty();
    loadtoreq_->setEnabled(any);
    load_->setEnabled(any);
    load_->setDefault(any);
    prefix_->setEnabled(any);
    delete_->setEnabled(any && !fromMusicTree);
}

void OpenPlaylistControl::files_Change() {
    actionWhenThreadsFinish.clear();
    const QString name = selectedText(files_);
    if (files_->count() == 0 || name == previewPlaylistName) {
        setButtonStates(false);
        // The last saved playlist went (deleted, or gone from the folder): its preview goes
        // with it rather than stay shown as if it could still be loaded.
        if (files_->count() == 0 && !previewPlaylistName.isEmpty()) showEmptyPreview();
        return;
    }
    loadingNewPreview = true;
    setButtonStates(false);
    previewPlaylist(name);
    if (!name.isEmpty()) {
        startPreviewLoad();
    } else {
        // No playlist chosen: the preview shows none.
        loadingNewPreview = false;
        showEmptyPreview();
    }
}

void OpenPlaylistControl::showEmptyPreview() {
    previewPlaylist({});
    if (host_.showingPlaylists()) displayLoadedPreview();
}

void OpenPlaylistControl::files1_Change() {
    actionWhenThreadsFinish.clear();
    if (files1_->topLevelItemCount() == 0) return;
    const QTreeWidgetItem* row = selectedMusicRow();
    const auto idOf = [](const QTreeWidgetItem* r) {
        const QString tag = r->data(0, Qt::UserRole).toString();
        return tag.isEmpty() ? r->text(1) : tag;
    };
    if (row && !previewPlaylistID.isEmpty() && idOf(row) == previewPlaylistID) return;
    loadingNewPreview = true;
    setButtonStates(true);
    if (reader_->running()) reader_->stop();
    previewPlaylistName = row ? row->text(0) : QString();
    previewPlaylistID = row ? idOf(row) : QString();
    plistMeta.clear();
    if (!row) {
        loadingNewPreview = false;
        return;
    }
    preview_.report.clear();
    host_.previewStarted();
    if (!musicLibrary_) {
        loadingNewPreview = false;
        return;
    }
    reader_->read(musicLibrary_, previewPlaylistID);
}

bool OpenPlaylistControl::musicReaderRunning() const { return reader_->running(); }

void OpenPlaylistControl::files_DoubleClick() { doubleClick(false); }
void OpenPlaylistControl::files1_DoubleClick() { doubleClick(true); }

// The double click: both clicks on one row, a playlist (not a folder), and the question
// whether to replace the playlist while it still has tracks queued.
void OpenPlaylistControl::doubleClick(bool musicTree) {
    if (lastRowsClicked.size() >= 2 && lastRowsClicked[0] != lastRowsClicked[1]) return;
    QString name;
    if (musicTree) {
        const QTreeWidgetItem* row = selectedMusicRow();
        if (!row || row->childIndicatorPolicy() == QTreeWidgetItem::ShowIndicator) return;
        name = row->text(0);
    } else {
        name = selectedText(files_);
        if (name.isEmpty()) return;
    }
    if (host_.queuedTracks() > 0 && !host_.nodialogs()) {
        QString message = TR::TRReplaceTheCurrentPlaylistWith_X_();
        message.replace(QLatin1String("%@"), name);
        if (!host_.confirm(message, TR::TRReplace())) return;
    }
    if (!musicTree) files_->setFocus(Qt::OtherFocusReason);
    load_MouseUp();
}

// The list taking the focus back from its editor ends the edit with the name typed.
bool OpenPlaylistControl::commitNameEdit() {
    const QLineEdit* editor = files_->viewport()->findChild<QLineEdit*>();
    if (!editor || !editor->isVisible()) return false;
    files_->setFocus(Qt::OtherFocusReason);
    return true;
}

bool OpenPlaylistControl::files_KeyDown(QChar key, Qt::KeyboardModifiers modifiers) {
    return listKeyDown(false, key, modifiers);
}

bool OpenPlaylistControl::files1_KeyDown(QChar key, Qt::KeyboardModifiers modifiers) {
    return listKeyDown(true, key, modifiers);
}

bool OpenPlaylistControl::listKeyDown(bool musicTree, QChar key, Qt::KeyboardModifiers modifiers) {
    const ushort code = key.unicode();
    if (modifiers & Qt::AltModifier) return false;
    // Return and Enter press Open (which does nothing while it is disabled); the replace
    // question is the double click's.
    if (code == 13 || code == 3) {
        // A name being edited in place: Return ends the edit and keeps the name typed.
        if (!musicTree && commitNameEdit()) return true;
        load_->Push();
        return true;
    }
    if (!musicTree && (code == 8 || code == 127)) {
        delete_click();
        return true;
    }
    if (code <= 31 || (modifiers & Qt::ControlModifier)) return false;
    return typeAhead(musicTree, key);
}

bool OpenPlaylistControl::typeAhead(bool musicTree, QChar key) {
    const std::int64_t now = host_.ticks();
    if (jumpmatchClear < now) jumpmatch.clear();
    jumpmatchClear = now + kTypeAheadTicks;
    if (jumpmatch.isEmpty() && key == u' ') {
        host_.previewToggle();
        return true;
    }
    jumpmatch += key;
    if (musicTree) {
        const QList<QTreeWidgetItem*> rows = visibleRows(files1_);
        QStringList texts;
        for (const QTreeWidgetItem* row : rows) texts << row->text(0);
        const int hit = PlaylistTypeAhead::match(texts, jumpmatch, true);
        if (hit < 0) return false;
        files1_->setCurrentItem(rows[hit]);
        return true;
    }
    const int hit = PlaylistTypeAhead::match(fileRows(), jumpmatch, false);
    if (hit < 0) return false;
    files_->setCurrentRow(hit);
    return true;
}

void OpenPlaylistControl::files_GotFocus() {
    host_.forgetKeyboardTarget();
    if (!files1_->selectedItems().isEmpty()) files1_->clearSelection();
    showKelvaraPlaylists(false);
    load_->setDefault(!files_->selectedItems().isEmpty());
}

void OpenPlaylistControl::files1_GotFocus() {
    host_.forgetKeyboardTarget();
    if (!files_->selectedItems().isEmpty()) files_->clearSelection();
    load_->setDefault(!files1_->selectedItems().isEmpty());
}

namespace {

// A list's highlight colours: the pane's own, or (hidden) its rows' plain colours.
void paintHighlight(QAbstractItemView& list, const QPalette& pane, bool shown) {
    QPalette colours = list.palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        colours.setColor(group, QPalette::Highlight,
                         pane.color(group, shown ? QPalette::Highlight : QPalette::Base));
        colours.setColor(group, QPalette::HighlightedText,
                         pane.color(group, shown ? QPalette::HighlightedText : QPalette::Text));
    }
    list.setPalette(colours);
    list.viewport()->update(list.visualRect(list.currentIndex()));
}

}  // namespace

void OpenPlaylistControl::showCurrentRowSelection(bool shown) {
    if (shown) {
        for (QAbstractItemView* list :
             {static_cast<QAbstractItemView*>(files_), static_cast<QAbstractItemView*>(files1_)})
            paintHighlight(*list, palette(), true);
        return;
    }
    QAbstractItemView* focused = files1_->hasFocus() ? static_cast<QAbstractItemView*>(files1_)
                                                     : static_cast<QAbstractItemView*>(files_);
    paintHighlight(*focused, palette(), false);
}

void OpenPlaylistControl::listLostFocus(QWidget* list) {
    QWidget* other = list == files_ ? static_cast<QWidget*>(files1_) : files_;
    if (other->hasFocus()) return;
    loadingNewPreview = false;
    load_->setDefault(false);
}
