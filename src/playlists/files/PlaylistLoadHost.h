#pragma once
// What a playlist load reaches on the main thread: the window side (the on-air playlist, the
// requests, the wait window and the report) and the library side (record counts, rotation
// picks, the fields of records the load created, the refresh after imports). The main window
// implements both (Form1PlaylistLoads); tests give their own.
#include <QString>
#include <cstdint>

#include "library/playlistfile/zuMetadataItem.h"

class ZuListModel;

class PlaylistLoadWindow {
  public:
    using Index = std::int64_t;
    virtual ~PlaylistLoadWindow() = default;

    // The on-air playlist's rows; null when there is none.
    virtual ZuListModel* playlist() = 0;
    virtual void setPlaylistName(const QString& name) = 0;
    virtual void setLoadnext(const QString& name) = 0;
    // Shuffles the upcoming rows without asking.
    virtual void shuffle() = 0;
    // Shows the playlist's floating scroll bar once the loaded rows are placed.
    virtual void showPlaylistScrollBar() = 0;
    // Cues the playlist's next row on the idle deck.
    virtual void cueNext() = 0;

    // The blink that confirms a load into the playlist: its selection and the row of the
    // playlists pane blink once; a blink already running is waited for.
    virtual void flashLoadedPlaylist() = 0;
    // The Import and import progress windows and the category rotation settings window are
    // put away while a load runs (it may import, and it takes tracks by rotation).
    virtual void hideImportWindows() = 0;

    virtual bool hasRequest(Index record) = 0;
    virtual void addRequest(Index record) = 0;
    // Empties the requests, their highlights and their listeners' notes.
    virtual void clearRequests() = 0;
    // Shows the requests list (after rows were added to it).
    virtual void showRequests() = 0;

    virtual bool startingUp() = 0;
    virtual void showWait() = 0;
    virtual void waitProgress(const QString& text) = 0;
    virtual void hideWait() = 0;
    // Draws the left pane's track list again (a load may have added records it shows).
    virtual void redrawLibraryList() = 0;
    // The progress of a preview load beside the left pane's progress wheel: `label` is the
    // label's whole text (see previewProgressLabel).
    virtual void previewProgress(const QString& label) = 0;
    // Whether the operator pressed Cancel in the shared import progress window; the load
    // then imports no more files and hides that window.
    virtual bool importCancelPressed() { return false; }
    virtual void hideImportProgress() {}
    // Shows a report to the operator (the skipped entries of a load).
    virtual void showReport(const QString& text) = 0;
    // A time-stamped line in the report window (a playlist that could not be read).
    virtual void reportLine(const QString& text) = 0;
    // A line in the day's play log ("Opened Playlist: Show").
    virtual void playLogLine(const QString& text) = 0;
};

class PlaylistLoadLibrary {
  public:
    using Index = std::int64_t;
    virtual ~PlaylistLoadLibrary() = default;

    virtual Index recordCount() = 0;
    // The category's next track by rotation; below 1 when none.
    virtual Index pickFromCategory(const QString& name) = 0;
    // Fills the empty fields of a record this load created from its entry; a stream record
    // without categories gets "URLevents".
    virtual void fillCreatedRecord(Index record, const zuMetadataItem& item) = 0;
    // A stream record the library had, named by an entry: filed under "URLevents" when it has
    // no categories. Its fields are kept (see PlaylistLoadRunner::applyRow).
    virtual void fileStreamRecord(Index record) = 0;
    virtual void setRequestHilite(Index record, bool on) = 0;
    // After a load that created records: rotations, category lists, sort orders, views.
    virtual void libraryGrew() = 0;
    // The import window's category for new tracks, held empty while a load imports.
    virtual QString importCategories() = 0;
    virtual void setImportCategories(const QString& categories) = 0;
};
