#pragma once
// What the ambient video playlist reaches outside itself: the player host (player index 8,
// its video window and the Video menu's marks) and the main window (its current selection,
// the play log and report window, the playlist pane's font, the saved playlists folder). The
// main window hands the pane its own implementation; tests hand it a double. Main thread.
#include <QFont>
#include <QString>
#include <cstdint>
#include <vector>

class AmbientHost {
  public:
    using Index = std::int64_t;
    virtual ~AmbientHost() = default;

    // ---- The player host ----
    // Opens the record's file or stream on the player index: its duration in seconds, or
    // a result of 0 or less when it did not open (-43 no file).
    virtual double openItem(Index record, int player) = 0;
    virtual void playAt(double seconds, int player) = 0;
    // Centre pan, level -1: the player's volume at 0.
    virtual void silence(int player) = 0;
    virtual double position(int player) = 0;
    virtual void clearPlayer(int player) = 0;
    virtual bool playerHasVideo(int player) = 0;
    virtual void showPlayerView(int player) = 0;
    virtual void showMenuBar(bool show) = 0;
    virtual bool videoWindowVisible() = 0;
    virtual bool videoWindowFullScreen() = 0;
    // A Video menu item carries its check mark.
    virtual bool videoMenuChecked(const QString& item) = 0;
    // The video window's modes: always open; open when a video plays.
    virtual void videoAlwaysOn() = 0;
    virtual void videoOnWithVideoTrack() = 0;
    // The player index of the main window's current deck, -1 without one.
    virtual Index currentDeckChannel() = 0;

    // ---- The main window ----
    virtual void playLogLine(const QString& line) = 0;
    // Appends to the report window's text and shows it.
    virtual void report(const QString& text) = 0;
    // The window's flag for running without questions.
    virtual bool noDialogs() = 0;
    // form1.currentSelectedRecord set, then its buttons refreshed.
    virtual void setCurrentSelectedRecord(Index record) = 0;
    // The ambient list took the focus: the window's selection is this list's (kind 8, no
    // multi-selection list).
    virtual void ambientListFocused() = 0;
    // The selected track rows (record numbers above 0) of the window's multi-selection
    // list, in list order; empty without one.
    virtual std::vector<Index> multiSelectRecords() = 0;
    virtual void previewToggle() = 0;
    // The playlist pane's track list font (face and point size).
    virtual QFont playlistFont() = 0;
    // The playlist pane takes the right-hand area again.
    virtual void showPlaylistPane() = 0;
    // The options window of the now-playing title overlay (made on first use).
    virtual void showOverlayOptions() = 0;
    // The folder of saved playlists ("Playlists" in the data folder) and this machine's
    // backup name (".Ambient Backup" and its identity).
    virtual QString playlistsFolder() = 0;
    virtual QString backupName() = 0;
    // A file was written into the playlists folder: the open playlists pane lists it.
    virtual void playlistsFolderChanged() = 0;
    // A dropped location as a library record (added to the library when it can be); below 1
    // for none.
    virtual Index resolveLocation(const QString& location) = 0;
};
