#pragma once
// What the playlist pane asks of the main window and of the report window, which lie above
// the controls: the main window's selection state that the panes' list handlers keep up to
// date, its buttons, the pane its sort menus act on, its Requests view, its sort menus, and
// the shared report window. The defaults change nothing visible (the selection state is kept
// in the default object, so the panes still agree among themselves).
#include <QPoint>
#include <QString>
#include <cstdint>

#include "platform/Seam.h"

class cPlaylistControl;
class ZuList;

// The main window's record of the current selection.
struct PaneSelection {
    int ksel = 0;  // kselIndex of the pane whose list last gained the focus
    std::int64_t currentSelectedRecord = 0;
    std::int64_t currentSelectedRecordRaw = 0;
    ZuList* multiSelectList = nullptr;
};

class PlaylistPaneHost {
  public:
    virtual ~PlaylistPaneHost() = default;
    virtual PaneSelection& selection() = 0;
    virtual void refreshButtons() = 0;
    // The pane the playlist sort handlers act on (`listToSort`).
    virtual void setListToSort(cPlaylistControl* pane) = 0;
    // True while the Requests view shows in the left pane (`Requests2`).
    virtual bool requestsViewOn() = 0;
    // True for the main window's left pane.
    virtual bool isLeftPane(const cPlaylistControl* pane) = 0;
    // Pops up a copy of the playlist sort menu (playlistMenu) or of the library sort menu,
    // with a disabled "Sort by:" first, at globalAt; false when no menu was shown.
    virtual bool popUpSortMenu(cPlaylistControl* pane, bool playlistMenu, QPoint globalAt) = 0;
    // Asks before the cued track is replaced; true when the operator cancels.
    virtual bool warnReplacePlaying() = 0;
    // Hands a move of the playlist ("moveTop", "moveBottom") to the row-button flash, which
    // runs it when it ends; false when there is no flash and the move is to run now.
    virtual bool flashMove(const QString& action) = 0;
};

// No main window: the selection state is kept here, nothing else changes.
class PlaylistPaneHostDefaults : public PlaylistPaneHost {
  public:
    PaneSelection& selection() override { return selection_; }
    void refreshButtons() override {}
    void setListToSort(cPlaylistControl*) override {}
    bool requestsViewOn() override { return false; }
    bool isLeftPane(const cPlaylistControl*) override { return false; }
    bool popUpSortMenu(cPlaylistControl*, bool, QPoint) override { return false; }
    bool warnReplacePlaying() override { return false; }
    bool flashMove(const QString&) override { return false; }

  private:
    PaneSelection selection_;
};
template <>
struct SeamDefault<PlaylistPaneHost> {
    using type = PlaylistPaneHostDefaults;
};

// The shared report window `report1`, as the panes' warning sign uses it.
class PaneReportWindow {
  public:
    virtual ~PaneReportWindow() = default;
    // The text of its text area.
    virtual QString text() = 0;
    // Hides the window, puts the text in, scrolled to the top, and fades the window in.
    virtual void showReport(const QString& text) = 0;
    // Fades the window out and closes it.
    virtual void closeReport() = 0;
};

class PaneReportWindowDefaults final : public PaneReportWindow {
  public:
    QString text() override { return {}; }
    void showReport(const QString&) override {}
    void closeReport() override {}
};
template <>
struct SeamDefault<PaneReportWindow> {
    using type = PaneReportWindowDefaults;
};
