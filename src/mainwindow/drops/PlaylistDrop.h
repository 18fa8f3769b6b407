#pragma once
// A drop on the playlist pane: every dropped item becomes playlist rows at the drop row, or
// after the last row when the drop lies past it. Playlist rows ("play") move within the
// playlist; library rows ("song") are added as the Add and Insert commands add the library
// pane's selection; a record of another list ("plst") is inserted when it names a library
// record; a file or folder is imported into the library first; another address ("path",
// such as a stream URL) is resolved to a library record. What could not be used is
// reported: files whose extension the operator skips, and items that gave no track.
//
// The import runs off the main thread (FileImportRun); the rows are placed when it has
// made the records. Main thread.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "mainwindow/drops/DropTarget.h"

class FileImportRun;
class QMimeData;
namespace autoimport {
class ImportProgress;
}
class ZuList;

class PlaylistDropHost {
  public:
    using Index = std::int64_t;
    virtual ~PlaylistDropHost() = default;
    virtual void mainloop() = 0;
    virtual bool adminGate() = 0;  // isAdminModeElseShowLogin
    // The replace warning: true when the operator keeps the cued track.
    virtual bool warnReplacePlaying() = 0;
    // The library pane's selection at the end of the playlist (Add), or before the
    // playlist's current row (Insert).
    virtual void addLibrarySelection() = 0;
    virtual void insertLibrarySelection() = 0;
    // The record of a location that is not a local file (imported or made when missing);
    // 0 or less when none.
    virtual Index resolveLocation(const QString& location) = 0;
    virtual Index recordCount() = 0;
    // The playlist's selection flash that acknowledges the placed rows.
    virtual void flashPlaylist() = 0;
    // Rows were placed after an import, once the pane's own refresh after the drop has run.
    virtual void rowsPlacedLater() = 0;
    // The report window: the import's report stays above the text when one ran.
    virtual void showDropReport(const QString& text, bool importRan) = 0;
    // The shared progress window, with its Cancel, that the import of dropped files shows;
    // none: the import runs unseen.
    virtual autoimport::ImportProgress* importProgress() = 0;
};

// The items of a drag as the drop handles them, in the order they are handled.
struct DroppedItems {
    QStringList files;                 // local files and folders
    QStringList locations;             // other addresses
    std::int64_t trackListRecord = 0;  // "plst", 0 when absent or not a library record
    bool libraryRows = false;          // "song"
    bool playlistRows = false;         // "play"
};
DroppedItems droppedItems(const QMimeData& data, std::int64_t recordCount);

class PlaylistDrop {
  public:
    explicit PlaylistDrop(PlaylistDropHost& host);
    ~PlaylistDrop();

    // form1.cPlaylist_DropObject: `y` in the list's coordinates. Errors are reported as
    // "form1.cPlaylist.DropObject"; the rest of that drop is abandoned.
    void dropped(ZuList& list, const QMimeData& data, double y);
    // An import of this drop is still running.
    bool importing() const;

  private:
    using Index = std::int64_t;
    struct Collected {
        std::vector<Index> records;
        QStringList failed, skipped;
    };
    void collectLocations(const QStringList& locations, Collected& out);
    QStringList filesToImport(const QStringList& files, Collected& out);
    void finish(ZuList* list, const DropTarget& target, const Collected& collected, bool importRan);
    void place(ZuList& list, const DropTarget& target, const std::vector<Index>& records);

    PlaylistDropHost& host_;
    // One run per drop that imports; a later drop never cancels an earlier one's import.
    std::vector<std::unique_ptr<FileImportRun>> runs_;
};
