#pragma once
// The main window as the library sees it: the main-loop tick of long operations, the lists
// that show records (cleaned after compaction, redrawn), the library pane's list and sort, and
// the category browser. The window installs it; by default there is no window.
#include <QString>
#include <cstdint>
#include <functional>

#include "core/Seam.h"

class PlaylistSortPane;
class ZuListRows;

class LibraryWindowUi {
  public:
    using Index = std::int64_t;
    virtual ~LibraryWindowUi() = default;

    // One pass of the main loop, so the window stays live during a long operation.
    virtual void mainloop() {}

    // Drops the pending requests whose record `gone` accepts.
    virtual void removeRequests(const std::function<bool(Index)>& gone) { (void)gone; }
    // Removes the rows of cleared records from the library and playlist pane lists.
    virtual void cleanLibraryList() {}
    virtual void cleanPlaylistList() {}
    // Redraws both lists and the current track.
    virtual void redraw() {}
    // True when the library pane's list is empty and shows the whole library.
    virtual bool libraryPaneEmptyLibraryView() { return false; }

    // The library pane's sort option text, its list, and the main playlist pane.
    virtual QString sortLib() { return {}; }
    virtual ZuListRows* libraryList() { return nullptr; }
    virtual PlaylistSortPane* mainPlaylistPane() { return nullptr; }

    // The category browser: the category shown (1 for all), redrawing the songs, and
    // rebuilding the category list when the category view is shown.
    virtual std::int64_t catnum() { return 1; }
    virtual void setCatnum(std::int64_t category) { (void)category; }
    virtual void displaysongs(bool refresh) { (void)refresh; }
    virtual bool categoryViewShown() { return false; }
    virtual void buildCatList() {}

    // The report window's text.
    virtual void setReportText(const QString& text) { (void)text; }
};
