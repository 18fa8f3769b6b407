// Selection, keys and focus of the pane's two lists: a new selection starts its preview,
// a double click loads it (after the replace question while tracks are queued), Return and
// Enter press Open, the delete keys move a saved playlist to the Trash, Space toggles the preview
// player, and typed letters select by name.
#include <QLineEdit>

#include "controls/ZuListBox.h"
#include "controls/ZuPushButton.h"
#include "core/TR.h"
#include "playlists/pane/MusicPlaylistReader.h"
#include "playlists/pane/PlaylistTypeAhead.h"
#include "playlists/pane/loadlist1.h"

namespace {

constexpr std::int64_t kTypeAheadTicks = 60;

// The selected row, -1 for none.
int selectedRow(const ZuListBox& list) {
    const int row = list.ListIndex();
    return row >= 0 && list.Selected(row) ? row : -1;
}

QString selectedText(const ZuListBox& list) {
    const int row = selectedRow(list);
    return row >= 0 ? list.Cell(row, 0) : QString();
}

// The first column's text of every row the list holds now (in the tree, the rows of the
// open folders among them).
QStringList rowTexts(const ZuListBox& list) {
    QStringList texts;
    for (int row = 0; row < list.RowCount(); ++row) texts << list.Cell(row, 0);
    return texts;
}

}  // namespace

void OpenPlaylistControl::setButtonStates(bool fromMusicTree) {
    const bool any = selectedRow(*files_) >= 0 || selectedRow(*files1_) >= 0;
    loadtoreq_->setEnabled(any);
    load_->setEnabled(any);
    load_->setDefault(any);
    prefix_->setEnabled(any);
    delete_->setEnabled(any && !fromMusicTree);
}

void OpenPlaylistControl::files_Change() {
    actionWhenThreadsFinish.clear();
    files_->drawSelection = true;
    const QString name = selectedText(*files_);
    if (files_->RowCount() == 0 || name == previewPlaylistName) {
        setButtonStates(false);
        // The last saved playlist went (deleted, or gone from the folder): its preview goes
        // with it rather than stay shown as if it could still be loaded.
        if (files_->RowCount() == 0 && !previewPlaylistName.isEmpty()) showEmptyPreview();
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
    if (files1_->RowCount() == 0) return;
    const int row = selectedRow(*files1_);
    if (row >= 0 && !previewPlaylistID.isEmpty() && musicRowID(row) == previewPlaylistID) return;
    loadingNewPreview = true;
    setButtonStates(true);
    if (reader_->running()) reader_->stop();
    previewPlaylistName = row >= 0 ? files1_->Cell(row, 0) : QString();
    previewPlaylistID = row >= 0 ? musicRowID(row) : QString();
    plistMeta.clear();
    if (row < 0) {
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
        const int row = selectedRow(*files1_);
        if (row < 0 || files1_->RowIsFolder(row)) return;
        name = files1_->Cell(row, 0);
    } else {
        name = selectedText(*files_);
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
    ZuListBox& list = musicTree ? *files1_ : *files_;
    const int hit = PlaylistTypeAhead::match(rowTexts(list), jumpmatch, musicTree);
    if (hit < 0) return false;
    list.setListIndex(hit);
    return true;
}

void OpenPlaylistControl::files_GotFocus() {
    host_.forgetKeyboardTarget();
    if (selectedRow(*files1_) >= 0) files1_->setListIndex(-1);
    showKelvaraPlaylists(false);
    load_->setDefault(selectedRow(*files_) >= 0);
    files_->viewport()->update();
}

void OpenPlaylistControl::files1_GotFocus() {
    host_.forgetKeyboardTarget();
    if (selectedRow(*files_) >= 0) files_->setListIndex(-1);
    load_->setDefault(selectedRow(*files1_) >= 0);
    files1_->viewport()->update();
}

// The blink draws the focused list's current row as the other rows are drawn, and then
// both lists' highlights again.
void OpenPlaylistControl::showCurrentRowSelection(bool shown) {
    if (shown) {
        for (ZuListBox* list : {files_, files1_}) {
            list->drawSelection = true;
            list->viewport()->update();
        }
        return;
    }
    ZuListBox* focused = files1_->hasFocus() ? files1_ : files_;
    focused->drawSelection = false;
    focused->viewport()->update();
}

void OpenPlaylistControl::listLostFocus(ZuListBox* list) {
    ZuListBox* other = list == files_ ? files1_ : files_;
    list->viewport()->update();
    // The focus moving on to the other list has reached it already (its own focus event
    // comes after this one).
    if (other->hasFocus()) return;
    loadingNewPreview = false;
    load_->setDefault(false);
}
