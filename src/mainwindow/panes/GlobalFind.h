#pragma once
// The search of the whole library from the library pane's search field: the first text
// turns the pane into the "Search" view over the library, later texts refill it, and the
// empty text goes back to the view shown before (the library when the view switch refuses
// it). File > Find puts the operator there.
#include <QString>

// What the find does to the window and its library pane.
class GlobalFindHost {
  public:
    virtual ~GlobalFindHost() = default;
    virtual void stopJumpSearch() = 0;  // a pending type-ahead jump is dropped
    virtual bool requestsLit() const = 0;
    virtual void setRequestsLit(bool lit) = 0;
    virtual QString paneViewName() const = 0;
    virtual void setPaneViewName(const QString& name) = 0;
    virtual void setPaneCategoryName(const QString& name) = 0;
    virtual void swapLeftDisplay(const QString& view, bool refresh, bool libraryOnly) = 0;
    // All rows of the pane's list removed; with searchResults, one record per row only.
    virtual void emptyLibraryList(bool searchResults) = 0;
    // The pane's list becomes the library's matches of the text (searchEngine).
    virtual void fillWithMatches(const QString& text) = 0;
    virtual void showResults() = 0;  // the list redrawn, its scroll bar shown a moment
    virtual void displaysongs(bool refresh) = 0;
    virtual void displayLoadedPreview() = 0;
    // The header's search field emptied (running the find with the empty text) and given the
    // keyboard focus, which opens it wide.
    virtual void clearAndFocusSearchField() = 0;
    virtual void openSearchFieldWide() = 0;  // forceSearchResize
    virtual void redrawPlaylist() = 0;       // the playlist pane's list
};

// The window's fields the find reads and writes.
struct GlobalFindFields {
    QString& currentView;
    QString& lastSearchView;
    QString& sortLib;
    QString& sortReturnAfterMatchBPM;  // the order to restore after a deck's BPM search
};

class GlobalFind {
  public:
    GlobalFind(GlobalFindHost& host, GlobalFindFields fields) : host_(host), f_(fields) {}

    // findGlobal: with reuse, the last search's text is run again. Failures are reported
    // under "form1.findGlobal".
    void findGlobal(const QString& text, bool reuse);
    // File > Find; false after a failure (reported under "form1.FileFind").
    bool fileFind();

    QString lastSearch() const { return lastSearch_; }

  private:
    void find(const QString& text);
    void search(const QString& text);
    void endSearch();

    GlobalFindHost& host_;
    GlobalFindFields f_;
    QString lastSearch_;
};
