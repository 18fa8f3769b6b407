// The music library tree: the playlists of an exported library XML (there is no music
// library application to ask on Linux), read on a worker again when the file changed,
// folders filled when opened, and a selected playlist's tracks read on the reader's thread.
#include <QDebug>
#include <QFileInfo>
#include <QSet>
#include <stdexcept>

#include "controls/ZuListBox.h"
#include "core/CatchAll.h"
#include "core/TR.h"
#include "core/encodedecode_state.h"
#include "library/musiclibrary/MusicLibraryXml.h"
#include "playlists/pane/MusicPlaylistReader.h"
#include "playlists/pane/loadlist1.h"

namespace {

constexpr int kLevelIndent = 14;  // a top-level row's text offset, and each level's more

}  // namespace

// A folder keeps its identifier as its row tag and gets its rows when it is opened; a
// playlist keeps its identifier in column 1 and its folder's in column 2.
void OpenPlaylistControl::addMusicRow(int at, const MusicPlaylistRow& playlist, int indent) {
    if (playlist.folder) {
        files1_->InsertRow(at, {playlist.name}, true);
        files1_->setRowTag(at, playlist.id);
    } else {
        files1_->InsertRow(at, {playlist.name, playlist.id, playlist.parentId}, false);
    }
    files1_->setCellAlignmentOffset(at, indent);
}

QString OpenPlaylistControl::musicRowID(int row) const {
    const QString tag = files1_->RowTag(row).toString();
    return tag.isEmpty() ? files1_->Cell(row, 1) : tag;
}

// Fills the top level when the library XML is new or changed, keeping the folders that were
// open and the previewed playlist's row selected. A file to read (again) is parsed on a
// worker, the progress indicator showing meanwhile, and the tree is filled when it arrives.
void OpenPlaylistControl::showiTunesPlaylists() {
    catchAll("OpenPlaylistControl.showiTunesPlaylists", [&] {
        const QString path = host_.musicLibraryXml();
        const QFileInfo info(path);
        if (path.isEmpty() || !info.isFile()) {
            musicLibrary_.reset();
            musicLibraryPath_.clear();
            files1_->DeleteAllRows();
            iTunesRefreshing = false;
            layoutControls();
            return;
        }
        if (musicLibrary_ && path == musicLibraryPath_ &&
            info.lastModified() == musicLibraryModified_) {
            iTunesRefreshing = false;
            layoutControls();
            if (files1_->RowCount() == 0) fillMusicTree();
            return;
        }
        setITunesProgressVisible(true);
        libraryReader_->read(path, info.lastModified());
    });
}

void OpenPlaylistControl::setLibraryRetryMsForTesting(int ms) { libraryReader_->setRetryMs(ms); }

// The worker's library: kept, and the tree filled from it.
void OpenPlaylistControl::musicLibraryRead(MusicLibraryFileReader::Result read) {
    setITunesProgressVisible(false);
    iTunesRefreshing = false;
    if (!read.library) {
        if (!read.detail.isEmpty()) qWarning().noquote() << "Music library file:" << read.detail;
        musicLibraryFailed(read.error);
        return;
    }
    musicLibrary_ = std::move(read.library);
    musicLibraryPath_ = read.path;
    musicLibraryModified_ = read.modified;
    layoutControls();
    fillMusicTree();
}

// A library XML that could not be read leaves the rows as they were. During start-up
// nothing is said. After it, the run's first failure passes quietly (the file may be half
// written by the program that exports it) and every later one is told; the MUSIC section
// closes, and opening it again reads the file again.
void OpenPlaylistControl::musicLibraryFailed(const QString& error) {
    layoutControls();
    if (encodedecode::startingup()) return;
    if (skippedFirstLibraryFailure_) {
        host_.alert(TR::TRThereWasAProblemOpeningTheiTunesLibraryFile_() + u' ' + error);
    } else {
        skippedFirstLibraryFailure_ = true;
    }
    closeMusicSection();
}

void OpenPlaylistControl::fillMusicTree() {
    QSet<QString> expanded;
    for (int row = 0; row < files1_->RowCount(); ++row) {
        const QString tag = files1_->RowTag(row).toString();
        if (!tag.isEmpty() && files1_->Expanded(row)) expanded.insert(tag);
    }
    // The previewed playlist, when it is the selected row, is previewed anew from the new
    // file once its row is selected again.
    QString reselect;
    if (const int selected = files1_->ListIndex(); selected >= 0 && files1_->Selected(selected) &&
                                                   !previewPlaylistID.isEmpty() &&
                                                   musicRowID(selected) == previewPlaylistID) {
        reselect = previewPlaylistID;
        previewPlaylistID.clear();
        previewPlaylistName.clear();
        plistMeta.clear();
    }
    {
        const QSignalBlocker quiet(files1_);
        const bool filled = catchAll("iTunesLibrary.showPlaylists Part 3", [&] {
            files1_->DeleteAllRows();
            if (!MusicLibraryXml::hasPlaylists(*musicLibrary_))
                throw std::runtime_error("the library file holds no Playlists");
            return true;
        });
        if (!filled) return;
        for (const MusicPlaylistRow& playlist : MusicLibraryXml::topLevel(*musicLibrary_))
            addMusicRow(files1_->RowCount(), playlist, kLevelIndent);
        setITunesProgressVisible(false);
        files1_->FloatScrollRefresh();
        files1_->FloatScroll->ShowMe();
        // Opening a folder adds its rows below it, so the walk down reaches nested folders.
        for (int row = 0; row < files1_->RowCount(); ++row)
            if (expanded.contains(files1_->RowTag(row).toString())) files1_->setExpanded(row, true);
    }
    if (reselect.isEmpty()) return;
    for (int row = 0; row < files1_->RowCount(); ++row) {
        if (musicRowID(row) != reselect) continue;
        files1_->setListIndex(-1);
        files1_->setListIndex(row);
        break;
    }
}

// The folder's playlists go directly below it, one level further in, in the library's order.
void OpenPlaylistControl::files1_ExpandRow(int row) {
    if (!musicLibrary_) throw std::runtime_error("no library file is loaded");
    if (!MusicLibraryXml::hasPlaylists(*musicLibrary_)) return;
    const QString folder = files1_->RowTag(row).toString();
    const int indent = files1_->CellAlignmentOffset(row) + kLevelIndent;
    int at = row + 1;
    for (const MusicPlaylistRow& child : MusicLibraryXml::children(*musicLibrary_, folder))
        addMusicRow(at++, child, indent);
    files1_->FloatScrollRefresh();
    files1_->FloatScroll->ShowMe();
}

// The list took the folder's rows away already.
void OpenPlaylistControl::files1_CollapseRow(int) {
    files1_->FloatScrollRefresh();
    files1_->FloatScroll->ShowMe();
}

void OpenPlaylistControl::files1_CellClick(int row) {
    lastRowsClicked.push_back(row);
    while (lastRowsClicked.size() > 2) lastRowsClicked.erase(lastRowsClicked.begin());
}

// The fill reads the library file again when it changed; an unchanged one leaves the tree.
void OpenPlaylistControl::iTunesRefresh_MouseUp() {
    if (iTunesRefreshing) return;
    iTunesRefreshing = true;
    showiTunesPlaylists();
}

// The reader's tracks: each gets its unique ID here on the main thread (the library's ID
// counter is not the reader's to touch), then the preview load resolves them.
void OpenPlaylistControl::musicTracksRead(MusicPlaylistTracks tracks) {
    setITunesProgressVisible(false);
    for (std::size_t i = 0; i < tracks.items.size(); ++i)
        tracks.items[i].uniqueID = host_.newUniqueID(tracks.added[i]);
    plistMeta = std::move(tracks.items);
    startPreviewLoad();
}
