// The music library tree: the playlists of an exported library XML (there is no music
// library application to ask on Linux), read on a worker again when the file changed,
// folders filled when opened, and a selected playlist's tracks read on the reader's thread.
#include <QFileInfo>
#include <QTreeWidget>
#include <stdexcept>

#include "core/CatchAll.h"
#include "core/TR.h"
#include "core/encodedecode_state.h"
#include "library/musiclibrary/MusicLibraryXml.h"
#include "playlists/pane/MusicPlaylistReader.h"
#include "playlists/pane/loadlist1.h"

namespace {

QTreeWidgetItem* rowFor(const MusicPlaylistRow& playlist) {
    auto* row = new QTreeWidgetItem;
    row->setText(0, playlist.name);
    if (playlist.folder) {
        // A folder's ID is its row tag; its children come when it is opened.
        row->setData(0, Qt::UserRole, playlist.id);
        row->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    } else {
        row->setText(1, playlist.id);
    }
    return row;
}

QString idOf(const QTreeWidgetItem* row) {
    const QString tag = row->data(0, Qt::UserRole).toString();
    return tag.isEmpty() ? row->text(1) : tag;
}

}  // namespace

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
            files1_->clear();
            iTunesRefreshing = false;
            layoutControls();
            return;
        }
        if (musicLibrary_ && path == musicLibraryPath_ &&
            info.lastModified() == musicLibraryModified_) {
            iTunesRefreshing = false;
            layoutControls();
            if (files1_->topLevelItemCount() == 0) fillMusicTree();
            return;
        }
        setITunesProgressVisible(true);
        libraryReader_->read(path, info.lastModified());
    });
}

// The worker's library: kept, and the tree filled from it.
void OpenPlaylistControl::musicLibraryRead(MusicLibraryFileReader::Result read) {
    setITunesProgressVisible(false);
    iTunesRefreshing = false;
    if (!read.library) {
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
    for (QTreeWidgetItemIterator it(files1_); *it; ++it) {
        const QString tag = (*it)->data(0, Qt::UserRole).toString();
        if (!tag.isEmpty() && (*it)->isExpanded()) expanded.insert(tag);
    }
    // The previewed playlist, when it is the selected row, is previewed anew from the new
    // file once its row is selected again.
    QString reselect;
    if (const QTreeWidgetItem* selected = selectedMusicRow();
        selected && !previewPlaylistID.isEmpty() && idOf(selected) == previewPlaylistID) {
        reselect = previewPlaylistID;
        previewPlaylistID.clear();
        previewPlaylistName.clear();
        plistMeta.clear();
    }
    {
        const QSignalBlocker quiet(files1_);
        const bool filled = catchAll("iTunesLibrary.showPlaylists Part 3", [&] {
            files1_->clear();
            if (!MusicLibraryXml::hasPlaylists(*musicLibrary_))
                throw std::runtime_error("the library file holds no Playlists");
            return true;
        });
        if (!filled) return;
        for (const MusicPlaylistRow& playlist : MusicLibraryXml::topLevel(*musicLibrary_))
            files1_->addTopLevelItem(rowFor(playlist));
        // Opening a folder adds its children, so the walk reaches nested folders too.
        for (QTreeWidgetItemIterator it(files1_); *it; ++it) {
            const QString tag = (*it)->data(0, Qt::UserRole).toString();
            if (expanded.contains(tag)) {
                files1_ExpandRow(*it);
                (*it)->setExpanded(true);
            }
        }
    }
    if (reselect.isEmpty()) return;
    for (QTreeWidgetItemIterator it(files1_); *it; ++it) {
        if (idOf(*it) != reselect) continue;
        files1_->clearSelection();
        files1_->setCurrentItem(*it);
    }
}

QTreeWidgetItem* OpenPlaylistControl::selectedMusicRow() const {
    const QList<QTreeWidgetItem*> selected = files1_->selectedItems();
    return selected.isEmpty() ? nullptr : selected.first();
}

void OpenPlaylistControl::files1_ExpandRow(QTreeWidgetItem* row) {
    if (!row || row->childCount() > 0 || !musicLibrary_) return;
    const QString folder = row->data(0, Qt::UserRole).toString();
    for (const MusicPlaylistRow& child : MusicLibraryXml::children(*musicLibrary_, folder))
        row->addChild(rowFor(child));
    if (row->childCount() == 0) row->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicator);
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
