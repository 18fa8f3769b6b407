#pragma once
// The main window's log window: made on first use as a floating window over the main
// window, opened and hidden by the Log button and the menu command "PlaylistShowLog", and
// served while the main window lives (LogWindowHost): the wait window's Cancel, main-loop
// turns, the playlist pane for Open as Playlist and the current selected record. Its frame
// and column widths are stored when the program quits. Made once as a child of the window by
// `attach`. Main thread. A sound-effect hot key typed in the log window plays its pad.
#include <QObject>

#include "logging/logwindow/LogWindowHost.h"

class form1;

namespace logwindow {
class log1;
}

class FormLogWindow final : public QObject, public logwindow::LogWindowHost {
    Q_OBJECT

  public:
    static FormLogWindow& attach(form1& window);
    static FormLogWindow* of(const form1& window);
    ~FormLogWindow() override;

    logwindow::log1& logWindow();
    // The Log button and its menu command: hides a shown log window, else shows the
    // current logs with the keyboard focus on the list.
    void log_click();

    // LogWindowHost
    bool waitCancelPressed(bool letEventsRun) override;
    void mainloop() override;
    void replacePlaylist(const QString& name) override;
    Index resolveLogEntry(const QString& titleArtist, const QString& path,
                          const QString& uniqueID) override;
    std::uint32_t labelColour(Index record) override;
    int appendToPlaylist(Index record) override;
    void playlistFilled() override;
    void setCurrentSelectedRecord(Index record) override;
    void runTrackCommand(const QString& item) override;
    void playHotKey(const QString& key) override;
    void fade(QWidget* window, bool hide) override;
    void focusMainWindow() override;
    void leaveSearchField() override;
    void printGrid(QTableView* grid, const QString& title, const QString& subtitle) override;

  private:
    explicit FormLogWindow(form1& window);

    form1& w_;
    logwindow::log1* log_ = nullptr;
};
