#pragma once
// The library pane's refill (`displaysongs`): a refresh keeps the view the pane shows where
// it can (the global search is run again, the Requests and Duplicates views are filtered and
// redrawn in place); a rebuild fills the pane with the tracks of the category selection in
// the library sort order. Either way the selected record survives the refill. Main thread.
#include <QString>
#include <cstdint>
#include <functional>

class cPlaylistControl;
class zuDb;

// What the category browser shows: the ticked categories ("/" before each name), whether a
// track in any of them matches, and the two media toggles. Without a browser every track of
// either kind is listed.
struct CategoryBrowserState {
    QString catpopsel;
    bool multiOr = true;
    bool includeAudio = true;
    bool includeVideo = true;
};

class LibraryListHost {
  public:
    virtual ~LibraryListHost() = default;
    virtual cPlaylistControl* libraryPane() = 0;
    // The library object, or null while there is none.
    virtual zuDb* library() = 0;
    virtual CategoryBrowserState categoryBrowser() const = 0;
    // The last global search, run again into the pane's Search view.
    virtual void repeatGlobalFind() = 0;
};

class LibraryListDisplay {
  public:
    // The window's selection state this routine reads and keeps (catnumOLD is its own).
    struct State {
        int& catnum;
        int& catnumOLD;
        QString& sortLib;
    };

    LibraryListDisplay(LibraryListHost& host, State state) : host_(host), state_(state) {}

    // Errors are reported as "form1.displaysongs"; the steps after a failure do not run.
    void displaysongs(bool forceLibrary);
    // The category list was numbered anew (`entryNow`: an entry's new number, 0 when gone):
    // the pane's category and the one its list was filled for keep their entries, so that a
    // category added, sorted in or removed before them moves neither. A shown category that
    // is gone gives the pane all tracks.
    void categoriesRenumbered(const std::function<std::int64_t(std::int64_t)>& entryNow);

    // Panes of this height or less are filled but not re-scrolled or re-filtered.
    static constexpr int kShortPaneHeight = 200;
    // The list was last filled for a category that is gone: no selection is the same.
    static constexpr int kFilledForNothing = -1000;

  private:
    void refreshSearchView(cPlaylistControl& pane, std::int64_t noted);
    void refreshInPlace(cPlaylistControl& pane, std::int64_t noted);
    void rebuild(cPlaylistControl& pane, std::int64_t noted, std::int64_t notedFiltered);
    void fillByCategory(cPlaylistControl& pane, zuDb& db);
    void offerEmptyCategoryRemoval(cPlaylistControl& pane, zuDb& db);

    LibraryListHost& host_;
    State state_;
    // The empty category whose removal was offered last; never offered twice in a row.
    QString previouslyAskedAboutEmptyCategory_;
};
