#pragma once
// What the playlist pane asks of the main window and of the report window, which lie above
// the controls: the main window's selection state that the panes' list handlers keep up to
// date, its buttons, the pane its sort menus act on, its Requests view, its sort menus, and
// the shared report window. The defaults change nothing visible (the selection state is kept
// in the default object, so the panes still agree among themselves).
#include <QPoint>
#include <QString>
#include <cstdint>

#include "core/Seam.h"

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
    virtual PaneSelection& selection() { return selection_; }
    virtual void refreshButtons() {}
    // The pane the playlist sort handlers act on (`listToSort`).
    virtual void setListToSort(cPlaylistControl*) {}
    // True while the Requests view shows in the left pane (`Requests2`).
    virtual bool requestsViewOn() { return false; }
    // True for the main window's left pane.
    virtual bool isLeftPane(const cPlaylistControl*) { return false; }
    // Pops up a copy of the playlist sort menu (playlistMenu) or of the library sort menu,
    // with a disabled "Sort by:" first, at globalAt; false when no menu was shown.
    virtual bool popUpSortMenu(cPlaylistControl*, bool /*playlistMenu*/, QPoint /*globalAt*/) {
        return false;
    }

  private:
    PaneSelection selection_;
};

// The shared report window `report1`, as the panes' warning sign uses it.
class PaneReportWindow {
  public:
    virtual ~PaneReportWindow() = default;
    // The text of its text area; empty while it shows nothing.
    virtual QString text() { return {}; }
    // Puts the text in, scrolled to the top, and fades the window in.
    virtual void showReport(const QString&) {}
    // Fades the window out and closes it.
    virtual void closeReport() {}
};
