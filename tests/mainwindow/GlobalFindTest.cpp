// The global find over a small library, with the left pane's view switch underneath: the
// first text turns the pane into the search view, typing on refills it, and the empty text
// brings back the view shown before (category browser, saved playlists, library); File >
// Find; and the library pane's events that lead to it.
#include <gtest/gtest.h>

#include <vector>

#include "../library/LibrarySearchTestDb.h"
#include "PaneViewsFakes.h"
#include "core/TR.h"
#include "mainwindow/panes/GlobalFind.h"
#include "mainwindow/panes/LibraryPaneEvents.h"

namespace {

// The library pane: its name, its list of records filled by the library's search.
class FakeFindPane : public GlobalFindHost {
  public:
    // Keeps references, not copies, so the database and the view switch must outlive this pane.
    FakeFindPane(TestDb& db, LeftPaneViews& views) : db_(db), views_(views) {}

    QString viewName = TR::TRLibrary();
    QString categoryName = QStringLiteral("All");
    bool requests = false;
    std::vector<zuDbData::Index> rows;  // the list's records
    // Goes false in emptyLibraryList(true), which is how a test tells that the list was emptied
    // for search results and not for the plain library.
    bool allowDuplicates = true;
    QStringList log;

    void stopJumpSearch() override { log << "stopJump"; }
    bool requestsLit() const override { return requests; }
    void setRequestsLit(bool lit) override { requests = lit; }
    QString paneViewName() const override { return viewName; }
    void setPaneViewName(const QString& name) override { viewName = name; }
    void setPaneCategoryName(const QString& name) override { categoryName = name; }
    // Forwards to the view switch of the rig instead of logging, so a find in these tests meets
    // the real guard time and changes the real current view.
    void swapLeftDisplay(const QString& view, bool refresh, bool libraryOnly) override {
        views_.swapLeftDisplay(view, refresh, libraryOnly);
    }
    void emptyLibraryList(bool searchResults) override {
        rows.clear();
        if (searchResults) allowDuplicates = false;
    }
    void fillWithMatches(const QString& text) override {
        std::vector<zuDbData::Index> results;
        const auto count = db_.searchEngine(text, results, false);
        // The matches start at index 1 of the results, so slot 0 is skipped: for "love" the count
        // is 2 and entries 1 and 2 are copied. With a count of 0 the range is empty, but results
        // must still hold its slot 0 for begin() + 1 to be valid.
        rows.assign(results.begin() + 1, results.begin() + 1 + count);
    }
    void showResults() override { log << "showResults"; }
    // Also puts the library's name back on the pane, which lets a test see that a search view was
    // left. The flag is logged as a number, so a refresh reads "displaysongs(1)".
    void displaysongs(bool refresh) override {
        viewName = TR::TRLibrary();
        log << QStringLiteral("displaysongs(%1)").arg(refresh);
    }
    void displayLoadedPreview() override { log << "displayLoadedPreview"; }
    void clearAndFocusSearchField() override { log << "clearAndFocus"; }
    void openSearchFieldWide() override { log << "openWide"; }
    void redrawPlaylist() override { log << "redrawPlaylist"; }

  private:
    TestDb& db_;
    LeftPaneViews& views_;
};

// Wires the find to the fake pane and to the rig's view switch. The find works on the fixture's
// own view and sort strings, so a test can set them between two finds and read back what the find
// wrote.
class GlobalFindTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The titles are picked for their overlaps: "love" matches two records, "lovely" only one
        // of those two, "jude" one other and "zzz" none.
        love = db.add({.title = "Love Me Do", .artist = "The Beatles"});
        db.add({.title = "Yesterday", .artist = "The Beatles"});
        lovely = db.add({.title = "Lovely Day", .artist = "Bill Withers"});
        db.add({.title = "Hey Jude", .artist = "The Beatles"});
        // Emptying the search field runs the find with the empty text, as the pane does.
        rig.pane.onEmptySearch = [this] { find.findGlobal(QString(), false); };
    }

    // The operator types in the search field (past the switch's guard time).
    void type(const QString& text) {
        // Moves the clock on by the whole guard time with each call, so a view switch made by this
        // find is not refused as too soon after the last one.
        rig.pane.now += LeftPaneViews::kGuardTicks;
        // Set before the find runs, so that the rig already agrees with the text about whether a
        // search is showing.
        rig.pane.searchShowing = !text.isEmpty();
        find.findGlobal(text, false);
    }

    // Declaration order matters: the pane is built from db and rig, and the find from the pane,
    // rig and both sort strings, so each must stand before its user.
    TestDb db;
    zuDbData::Index love = 0, lovely = 0;
    PaneViewsRig rig;
    FakeFindPane pane{db, rig.views};
    QString sortLib = TR::TRbyTitle();
    QString sortReturn;
    GlobalFind find{pane, {rig.currentView, rig.lastSearchView, sortLib, sortReturn}};
};

TEST_F(GlobalFindTest, SearchShowsMatchesAndTheEmptyTextBringsBackThePreviousView) {
    struct Case {
        const char* view;
        QStringList endLog;  // what the end of the search refills
    };
    // The expected refills are those of both logs joined, so "playlists" expects two entries in
    // total while the other views expect one.
    const Case cases[] = {
        {"category", {"displaysongs(1)"}},  // through the switch back to the browser
        {"playlists", {"displayLoadedPreview", "displayLoadedPreview"}},
        {"library", {"displaysongs(1)"}},
    };
    for (const Case& c : cases) {
        pane.viewName = TR::TRLibrary();  // the view's own refill names the pane
        rig.swap(c.view, false, true);
        rig.pane.log.clear();
        type("love");
        EXPECT_EQ(rig.currentView, "library") << c.view;
        EXPECT_EQ(pane.viewName, TR::TRSearch()) << c.view;
        EXPECT_EQ(pane.categoryName, "") << c.view;
        EXPECT_FALSE(pane.allowDuplicates) << c.view;
        EXPECT_EQ(pane.rows, (std::vector<zuDbData::Index>{love, lovely})) << c.view;

        type("lovely");  // typing on refills the same list from the same view
        EXPECT_EQ(pane.rows, (std::vector<zuDbData::Index>{lovely})) << c.view;
        // By the second find the current view is already "library", so this holds only if typing
        // on does not record the view again; otherwise the way back would be lost.
        EXPECT_EQ(rig.lastSearchView, c.view) << c.view;

        // Both logs are emptied so that only the refills made by ending the search are counted.
        pane.log.clear();
        rig.pane.log.clear();
        type("");
        EXPECT_EQ(rig.currentView, c.view) << c.view;
        // Keeps the entries containing "display", which drops others such as "stopJump". The
        // pane's entries come first and then the rig's, whatever their order in time.
        QStringList refills = pane.log.filter("display") + rig.pane.log.filter("display");
        EXPECT_EQ(refills, c.endLog) << c.view;
        pane.log.clear();
        rig.pane.log.clear();
    }
}

// A search without matches still counts as a search: the pane keeps the search name over an empty
// list and does not fall back to the library.
TEST_F(GlobalFindTest, NoMatchShowsAnEmptySearchList) {
    type("zzz");
    EXPECT_EQ(pane.viewName, TR::TRSearch());
    EXPECT_TRUE(pane.rows.empty());
}

TEST_F(GlobalFindTest, SearchTurnsRequestsOffAndShowsThePlainLibrary) {
    rig.swap("category");
    rig.swap("requests");  // the library view, the browser remembered
    pane.requests = true;
    type("jude");
    EXPECT_FALSE(pane.requests);
    EXPECT_EQ(rig.currentView, "library");
    EXPECT_EQ(pane.rows.size(), 1u);
}

TEST_F(GlobalFindTest, ReuseRunsTheRememberedTextAndAnEmptyOneEndsTheSearch) {
    type("jude");
    // Emptied by hand, so the one row found next can only come from a new run of the remembered
    // "jude".
    pane.rows.clear();
    find.findGlobal(QStringLiteral("ignored"), true);
    EXPECT_EQ(pane.rows.size(), 1u);
    type("");
    pane.log.clear();
    // The remembered text is now empty, so the reuse takes the path that ends a search and refills
    // the library, again without looking at the text passed in.
    find.findGlobal(QStringLiteral("ignored"), true);
    EXPECT_TRUE(pane.log.contains("displaysongs(1)"));
    EXPECT_EQ(pane.viewName, TR::TRLibrary());
}

TEST_F(GlobalFindTest, EndOfSearchRestoresTheOrderSavedByABpmSearch) {
    type("love");
    // Sets up the state by hand: the library is sorted by BPM while the order to return to waits
    // in sortReturn. Ending the search moves that order into sortLib and empties sortReturn, so it
    // is used only once.
    sortReturn = TR::TRbyArtist();
    sortLib = TR::TRbyBPM();
    pane.log.clear();
    type("");
    EXPECT_EQ(sortLib, TR::TRbyArtist());
    EXPECT_TRUE(sortReturn.isEmpty());
    EXPECT_TRUE(pane.log.contains("redrawPlaylist"));  // its rows show the order's key
}

// Emptied within the switch's guard time of the search's own switch, the search cannot
// bring a side view back: the library stays, refilled, and is the view recorded as shown.
TEST_F(GlobalFindTest, AnEndRefusedByTheGuardTimeLeavesTheLibraryRecorded) {
    for (const char* view : {"category", "playlists"}) {
        SCOPED_TRACE(view);
        rig.swap(view);
        type("love");
        pane.log.clear();
        // Done by hand because type("") would move the clock on by the guard time, and the switch
        // back would then be allowed.
        rig.pane.searchShowing = false;
        find.findGlobal(QString(), false);  // no time has passed
        EXPECT_EQ(rig.currentView, "library");
        EXPECT_FALSE(rig.pane.lit[PaneButton::Category]);
        EXPECT_FALSE(rig.pane.lit[PaneButton::OpenPlaylist]);
        EXPECT_TRUE(pane.log.contains("displaysongs(1)"));
        EXPECT_EQ(pane.viewName, TR::TRLibrary());
        // The Category button's next press opens the browser.
        rig.pane.now += LeftPaneViews::kGuardTicks;
        rig.views.swapLeftDisplay("category", true, false);
        EXPECT_EQ(rig.currentView, "category");
        EXPECT_TRUE(rig.pane.lit[PaneButton::Category]);
        // Puts the library back so that the next view starts from the same place.
        rig.swap("library", false, true);
    }
}

TEST_F(GlobalFindTest, SideViewRequestDuringSearchEndsItThroughTheSearchField) {
    type("love");
    rig.pane.now += LeftPaneViews::kGuardTicks;
    // The switch asks the rig to empty the search field, and the hook set in SetUp then runs the
    // find with the empty text. The search is thus ended by the find itself, within this call,
    // before the playlists show.
    rig.views.swapLeftDisplay("playlists", true, false);
    EXPECT_TRUE(rig.pane.log.contains("emptySearch"));
    EXPECT_EQ(rig.currentView, "playlists");
    EXPECT_EQ(rig.lastSearchView, "playlists");
}

TEST_F(GlobalFindTest, FileFindOpensTheLibraryOnlyFromOtherViews) {
    rig.swap("folders");
    pane.log.clear();
    // Without this step the switch out of the folders view could be refused, coming right after
    // the swap above.
    rig.pane.now += LeftPaneViews::kGuardTicks;
    EXPECT_TRUE(find.fileFind());
    EXPECT_EQ(rig.currentView, "Library");  // as File > Find asks for it
    EXPECT_EQ(pane.log, (QStringList{"clearAndFocus", "openWide"}));

    pane.log.clear();
    // The current view is now "Library" with a capital L, and it must still count as the library:
    // the second call only clears and focuses the field, without opening it wide again.
    EXPECT_TRUE(find.fileFind());
    EXPECT_EQ(pane.log, QStringList{"clearAndFocus"});
}

// The library pane's events.
class FakeLibraryPane : public LibraryPaneHost {
  public:
    bool requests = false, option = false;
    QStringList log;
    QStringList accepted;
    QString dragType, viewName;
    int ksel = 0;

    void setKselIndex(int i) override { ksel = i; }
    void setDragType(const QString& key) override { dragType = key; }
    void acceptDrops(const QStringList& keys) override { accepted = keys; }
    void setViewName(const QString& name) override { viewName = name; }
    void mainloop() override { log << "mainloop"; }
    bool requestsLit() const override { return requests; }
    void setRequestsLit(bool lit) override { requests = lit; }
    void noteRequest() override { log << "note"; }
    // Left out of the log, so the expected logs below say nothing about the cursor.
    void arrowCursor() override {}
    void removeSelectedPlaylistRows() override { log << "removePlaylistRows"; }
    void removeSelectedAmbientRows() override { log << "removeAmbientRows"; }
    bool optionHeld() const override { return option; }
    void addToPlaylist() override { log << "add"; }
    void selectFirstUncuedRow() override { log << "selectFirstUncued"; }
    void insertBeforeSelected() override { log << "insert"; }
    void emptySearchText() override { log << "emptySearch"; }
    void focusVisibleList() override { log << "focus"; }
    void scrollVisibleListToTop() override { log << "top"; }
    void displaysongs(bool refresh) override {
        log << QStringLiteral("displaysongs(%1)").arg(refresh);
    }
    void findGlobal(const QString& text) override { log << "find:" + text; }
};

TEST(LibraryPaneEvents, OpenTakesPlaylistAmbientAndTrackListRowsButNotItsOwn) {
    FakeLibraryPane pane;
    librarypane::open(pane);
    EXPECT_EQ(pane.ksel, 1);
    EXPECT_EQ(pane.dragType, "song");
    EXPECT_EQ(pane.accepted, (QStringList{"play", "plst", "avpl"}));
    // The pane's own rows are dragged as "song"; as that key is not accepted, the list cannot take
    // a drop of its own rows.
    EXPECT_FALSE(pane.accepted.contains(pane.dragType));
    EXPECT_EQ(pane.viewName, TR::TRLibrary());
}

TEST(LibraryPaneEvents, DropsRemoveOrFileRequestsByCarriedKind) {
    struct Case {
        QStringList keys;
        bool requests;
        QStringList log;
    };
    // With requests lit, each carried key files one request and no rows are removed, so two keys
    // give two notes. With requests off, "plst" is accepted but removes nothing.
    const Case cases[] = {
        {{"play", "avpl"}, false, {"mainloop", "removePlaylistRows", "removeAmbientRows"}},
        {{"play", "avpl"}, true, {"mainloop", "note", "note"}},
        {{"plst"}, false, {"mainloop"}},
        {{"plst"}, true, {"mainloop", "note"}},
    };
    for (const Case& c : cases) {
        FakeLibraryPane pane;
        pane.requests = c.requests;
        librarypane::dropped(pane, c.keys);
        EXPECT_EQ(pane.log, c.log) << c.keys.join(',').toStdString() << c.requests;
    }
}

TEST(LibraryPaneEvents, DoubleClickAppendsOrWithOptionInsertsAtTheQueueHead) {
    FakeLibraryPane pane;
    librarypane::doubleClicked(pane);
    EXPECT_EQ(pane.log, QStringList{"add"});
    pane.log.clear();
    pane.option = true;
    librarypane::doubleClicked(pane);
    // The order counts: the insert goes before the selected row, so the first uncued row has to be
    // selected first.
    EXPECT_EQ(pane.log, (QStringList{"selectFirstUncued", "insert"}));
}

TEST(LibraryPaneEvents, CloseButtonLeavesRequestsForTheLibraryAtTheTop) {
    FakeLibraryPane pane;
    pane.requests = true;
    librarypane::closeClicked(pane);
    EXPECT_FALSE(pane.requests);
    // The search field is emptied before the library is refilled, and the refill comes last, when
    // requests are already off.
    EXPECT_EQ(pane.log, (QStringList{"emptySearch", "focus", "top", "displaysongs(1)"}));
    pane.log.clear();
    // A change of the search text is handed to the global find as it stands.
    librarypane::findChanged(pane, "abc");
    EXPECT_EQ(pane.log, QStringList{"find:abc"});
}

}  // namespace
