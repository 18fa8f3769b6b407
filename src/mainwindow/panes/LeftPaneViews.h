#pragma once
// The left pane's one view switch: library, category browser beside the library, saved
// playlists beside the library, or the folder view ("requests" asks for the library). It
// slides the panels, lights the buttons, enables the lists that take part and records the
// view in the window's currentView, which the layout, the keys and the add commands read.
#include <QString>
#include <cstdint>

#include "mainwindow/panes/LeftPaneGeometry.h"
#include "mainwindow/panes/LeftPaneHost.h"

// The window's fields the switch shares with the right pane and the global find.
struct PaneViewFields {
    QString& currentView;
    QString& lastSearchView;
    std::int64_t& swappingDisplay;  // ticks of the last switch of either pane
};

class LeftPaneViews {
  public:
    LeftPaneViews(LeftPaneHost& host, PaneViewFields fields) : host_(host), f_(fields) {}

    // swapLeftDisplay: an empty view returns to the view shown before the last switch.
    // With libraryOnly, a request for the library never becomes the category browser.
    // Failures are reported under "form1.swapLeftDisplay"; the views then keep their names.
    void swapLeftDisplay(const QString& view, bool refresh, bool libraryOnly);

    QString previousView() const { return previousView_; }
    bool catBrowserStatus() const { return catBrowserStatus_; }

    static constexpr std::int64_t kGuardTicks = 65;

  private:
    void swap(QString v, bool refresh, bool libraryOnly);
    // Step 1: a request for a side view while a global search shows ends the search first;
    // true when the search's end has already shown the view.
    bool endGlobalSearchFirst(QString& v);
    void leave(const QString& current, const QString& v);
    void enter(const QString& target, const QString& current, bool refresh);
    void retireLibraryList();
    void collapse(LeftPanel panel);

    LeftPaneHost& host_;
    PaneViewFields f_;
    QString previousView_;
    bool catBrowserStatus_ = false;  // the Category button left the browser open
    // Of the switch under way.
    LeftPaneGeometry geometry_;
    QEasingCurve curve_;
};
