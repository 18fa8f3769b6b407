#pragma once
// The main window as the library sees it: the main-loop tick of long operations, the lists
// that show records (cleaned after compaction, redrawn), the library pane's list and sort, and
// the category browser. The window installs it; by default there is no window.
#include <QString>
#include <cstdint>
#include <functional>

#include "platform/Seam.h"

class PlaylistSortPane;
class ZuListRows;

class LibraryWindowUi {
  public:
    using Index = std::int64_t;
    virtual ~LibraryWindowUi() = default;

    // One pass of the main loop, so the window stays live during a long operation.
    virtual void mainloop() = 0;
    // Lets pending events run for up to `milliseconds` (App.DoEvents), on the main thread.
    virtual void doEvents(int milliseconds) = 0;

    // Drops the pending requests whose record `gone` accepts.
    virtual void removeRequests(const std::function<bool(Index)>& gone) = 0;
    // Removes the rows of cleared records from the library and playlist pane lists.
    virtual void cleanLibraryList() = 0;
    virtual void cleanPlaylistList() = 0;
    // Redraws both lists and the current track.
    virtual void redraw() = 0;
    // True when the library pane's list is empty and shows the whole library.
    virtual bool libraryPaneEmptyLibraryView() = 0;

    // The library pane's sort option text, its list, and the main playlist pane.
    virtual QString sortLib() = 0;
    virtual ZuListRows* libraryList() = 0;
    virtual PlaylistSortPane* mainPlaylistPane() = 0;

    // The category browser: the category shown (1 for all), redrawing the songs, and
    // rebuilding the category list when the category view is shown.
    virtual std::int64_t catnum() = 0;
    virtual void setCatnum(std::int64_t category) = 0;
    // The category list's entries were numbered anew (sorted, one removed, a library loaded):
    // `entryNow` gives an entry's new number, 0 for one that is gone. What the window keeps
    // by number (the pane's category, the one its list was filled for) follows its entry.
    virtual void categoriesRenumbered(const std::function<Index(Index)>& entryNow) = 0;
    virtual void displaysongs(bool refresh) = 0;
    virtual bool categoryViewShown() = 0;
    virtual void buildCatList() = 0;

    // The report window's text.
    virtual void setReportText(const QString& text) = 0;
};

class LibraryWindowUiDefaults : public LibraryWindowUi {
  public:
    void mainloop() override {}
    void doEvents(int) override {}
    void removeRequests(const std::function<bool(Index)>&) override {}
    void cleanLibraryList() override {}
    void cleanPlaylistList() override {}
    void redraw() override {}
    bool libraryPaneEmptyLibraryView() override { return false; }
    QString sortLib() override { return {}; }
    ZuListRows* libraryList() override { return nullptr; }
    PlaylistSortPane* mainPlaylistPane() override { return nullptr; }
    std::int64_t catnum() override { return 1; }
    void setCatnum(std::int64_t) override {}
    void categoriesRenumbered(const std::function<Index(Index)>&) override {}
    void displaysongs(bool) override {}
    bool categoryViewShown() override { return false; }
    void buildCatList() override {}
    void setReportText(const QString&) override {}
};
template <>
struct SeamDefault<LibraryWindowUi> {
    using type = LibraryWindowUiDefaults;
};
