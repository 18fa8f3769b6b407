#pragma once
// What the log window asks of the main window: the wait window's Cancel, turns of the
// playback main loop during long work, the program's playlist for Open as Playlist and the
// current selected record (on which the Track menu's commands act). The main window installs it; by
// default there is no main window: nothing is cancelled, no record resolves and no playlist
// changes.
#include <QString>
#include <QWidget>
#include <cstdint>

#include "platform/Seam.h"

class QTableView;

namespace logwindow {

class LogWindowHost {
  public:
    using Index = std::int64_t;
    virtual ~LogWindowHost() = default;

    // True once the wait window's Cancel was pressed since it was last asked for. A loop on
    // the main thread lets pending events run first (letEventsRun), so that the wait window
    // draws and a click on its Cancel is taken in; a timer's check, run by the event loop
    // already, does not.
    virtual bool waitCancelPressed(bool letEventsRun) = 0;
    // One turn of the playback main loop; returns at once when a turn is running.
    virtual void mainloop() = 0;

    // The playlist pane: replaced (named, emptied, in-playlist marks cleared, no chained
    // playlist) before a log replaces it.
    virtual void replacePlaylist(const QString& name) = 0;
    // A log row's track: title and artist ("Title\tArtist\t"), location and unique ID, tried
    // in the library's order (location first). 1 and above a record, otherwise none.
    virtual Index resolveLogEntry(const QString& titleArtist, const QString& path,
                                  const QString& uniqueID) = 0;
    // A record's label colour as the library keeps it (0: none, or black).
    virtual std::uint32_t labelColour(Index record) = 0;
    // Appends the record after the playlist's last row; answers the rows after the cue point.
    virtual int appendToPlaylist(Index record) = 0;
    // After the rows are in: the playlist scrolled to its top, both lists redrawn.
    virtual void playlistFilled() = 0;

    // The selected log row's record (0: none) becomes the main window's current one.
    virtual void setCurrentSelectedRecord(Index record) = 0;
    // A Track menu item chosen in the log window (the space bar is its Preview): the main
    // window's command of that name, which acts on the current selected record.
    virtual void runTrackCommand(const QString& item) = 0;
    // A key typed while the grave-accent key is held: the sound-effect pad under that key.
    virtual void playHotKey(const QString& key) = 0;
    // Fades the log window in (hide false) or out; a window already so is left alone.
    virtual void fade(QWidget* window, bool hide) = 0;
    // The main window takes the focus back when the log window hides.
    virtual void focusMainWindow() = 0;
    // A search field of the main window that holds the keys gives them up as a log shows.
    virtual void leaveSearchField() = 0;
    // The print window for a grid: every column, under the title and subtitle.
    virtual void printGrid(QTableView* grid, const QString& title, const QString& subtitle) = 0;
};

// No main window: nothing is cancelled, no record resolves and no playlist changes.
class LogWindowHostDefaults : public LogWindowHost {
  public:
    bool waitCancelPressed(bool) override { return false; }
    void mainloop() override {}
    void replacePlaylist(const QString&) override {}
    Index resolveLogEntry(const QString&, const QString&, const QString&) override { return -1; }
    std::uint32_t labelColour(Index) override { return 0; }
    int appendToPlaylist(Index) override { return 0; }
    void playlistFilled() override {}
    void setCurrentSelectedRecord(Index) override {}
    void runTrackCommand(const QString&) override {}
    void playHotKey(const QString&) override {}
    void fade(QWidget* window, bool hide) override { window->setVisible(!hide); }
    void focusMainWindow() override {}
    void leaveSearchField() override {}
    void printGrid(QTableView*, const QString&, const QString&) override {}
};

}  // namespace logwindow

template <>
struct SeamDefault<logwindow::LogWindowHost> {
    using type = logwindow::LogWindowHostDefaults;
};
