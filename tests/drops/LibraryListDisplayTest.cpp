// The library pane's refill: a rebuild lists the category selection in the library order
// under the name "Library", a refresh keeps the Requests, Duplicates and unnamed views and
// repeats a global search, the selected record survives the refill, a new selection starts
// from its first row, and an empty category's removal is offered once.
#include <gtest/gtest.h>

#include <memory>

#include "../library/LibrarySearchTestDb.h"
#include "controls/ZuList.h"
#include "controls/cPlaylistControl.h"
#include "core/TR.h"
#include "mainwindow/drops/LibraryListDisplay.h"

namespace {

using Index = zuDbData::Index;

// Counts the offers in place of the real dialog, so a test can tell one offer from two.
struct DropsListTestDb : TestDb {
    int removalOffers = 0;
    void removeCategoryDialog() override { ++removalOffers; }
};

// The browser state is handed out afresh at each call, so a test can change it between two
// refills. A repeated search is only counted and leaves the pane's rows as they are.
struct DropsListFakeHost : LibraryListHost {
    cPlaylistControl* pane = nullptr;
    zuDb* db = nullptr;
    CategoryBrowserState browser;
    int globalFinds = 0;
    cPlaylistControl* libraryPane() override { return pane; }
    zuDb* library() override { return db; }
    CategoryBrowserState categoryBrowser() const override { return browser; }
    void repeatGlobalFind() override { ++globalFinds; }
};

class LibraryListDisplayTest : public ::testing::Test {
  protected:
    void SetUp() override {
        db.addCategory("All tracks/No category/Rock/Jazz/Empty");
        zebra = db.add({.title = "Zebra", .categories = "Rock"});
        apple = db.add({.title = "Apple", .categories = "Jazz/Rock"});
        // Mango has no category, which makes it the one row of the uncategorized view.
        mango = db.add({.title = "Mango"});
        db.sortDatabase(-1);
        pane.resize(300, 400);
        pane.setViewName(TR::TRLibrary());
        host.pane = &pane;
        host.db = &db;
    }
    std::vector<Index> rows() {
        std::vector<Index> out;
        for (int r = 1; r <= pane.list()->listCount; ++r) out.push_back(pane.list()->recordAt(r));
        return out;
    }
    int category(const char* name) const {
        for (int n = 2; n <= db.catListCount(); ++n)
            if (db.catList(n) == name) return n;
        // No selection uses -99, so a misspelt name can't pass for all tracks (1), uncategorized
        // (0) or several categories (-1).
        return -99;
    }

    DropsListTestDb db;
    Index zebra = 0, apple = 0, mango = 0;
    cPlaylistControl pane;
    DropsListFakeHost host;
    int catnum = 1, catnumOLD = 0;
    QString sortLib = TR::TRbyTitle();
    // The display works on the fixture's own catnum, catnumOLD and sortLib: tests set the first
    // and read the second back. It must stay declared after them and the host, so that they are
    // built before it and outlive it. The host's pane is still null at this point, until SetUp
    // fills it in.
    LibraryListDisplay display{host, {catnum, catnumOLD, sortLib}};
};

TEST_F(LibraryListDisplayTest, ARebuildListsTheSelectionInTheLibraryOrder) {
    pane.setViewName(TR::TRRequests());
    display.displaysongs(true);
    EXPECT_EQ(pane.ViewName(), TR::TRLibrary());
    EXPECT_EQ(pane.SortOrder(), TR::TRbyTitle());
    EXPECT_EQ(rows(), (std::vector<Index>{apple, mango, zebra}));
    EXPECT_EQ(pane.list()->selectedRecord, apple);  // a new selection: its first row
    // The refill notes which selection it has shown. When catnum differs afterwards, as below,
    // even a refresh without rebuild lists the new category.
    EXPECT_EQ(catnumOLD, 1);

    catnum = category("Rock");
    display.displaysongs(false);
    EXPECT_EQ(pane.CategoryName(), "Rock");
    EXPECT_EQ(rows(), (std::vector<Index>{apple, zebra}));

    catnum = 0;
    display.displaysongs(false);
    EXPECT_EQ(pane.CategoryName(), TR::TRUncategorized());
    EXPECT_EQ(rows(), std::vector<Index>{mango});
}

TEST_F(LibraryListDisplayTest, SeveralCategoriesMatchAnyOrAllAsTheBrowserSays) {
    // With -1 the categories come from the browser's list of names. Zebra is in Rock and Apple in
    // Rock and Jazz, so matching any gives both and matching all leaves Apple.
    catnum = -1;
    host.browser.catpopsel = "/Rock/Jazz";
    host.browser.multiOr = true;
    display.displaysongs(true);
    EXPECT_EQ(pane.CategoryName(), TR::TRMultipleSelected());
    EXPECT_EQ(rows(), (std::vector<Index>{apple, zebra}));
    host.browser.multiOr = false;
    display.displaysongs(true);
    EXPECT_EQ(rows(), std::vector<Index>{apple});
}

TEST_F(LibraryListDisplayTest, TheSelectedTrackStaysSelectedWhereverTheOrderPutsIt) {
    display.displaysongs(true);
    pane.list()->listIndex(true, 3);  // Zebra
    ASSERT_EQ(pane.list()->selectedRecord, zebra);
    // The new title moves the record from row 3 to row 1 once the library is sorted again. A
    // selection kept by row number would now sit on Mango.
    db.title(zebra, 0, QStringLiteral("Aardvark"));
    db.sortDatabase(-1);
    display.displaysongs(true);
    EXPECT_EQ(rows(), (std::vector<Index>{zebra, apple, mango}));
    EXPECT_EQ(pane.list()->selectedRecord, zebra);
    EXPECT_EQ(pane.list()->listIndex(), 1);
}

TEST_F(LibraryListDisplayTest, RequestsDuplicatesAndUnnamedViewsKeepTheirRows) {
    for (const QString& view : {TR::TRRequests(), TR::TRDuplicates(), QString()}) {
        pane.setViewName(view);
        // Mango stands twice and Apple is absent, which no refill from the library would give, so
        // these rows prove that the view was left alone. In the first round catnumOLD is still 0
        // against a catnum of 1, and even that doesn't cause a refill.
        pane.list()->setRows({mango, mango, zebra});
        pane.list()->listIndex(true, 3);
        display.displaysongs(false);
        EXPECT_EQ(rows(), (std::vector<Index>{mango, mango, zebra})) << view.toStdString();
        EXPECT_EQ(pane.list()->selectedRecord, zebra);
        EXPECT_EQ(pane.ViewName(), view);
    }
}

TEST_F(LibraryListDisplayTest, AGlobalSearchIsRepeatedOnlyWhileAllTracksAreSelected) {
    pane.setViewName(TR::TRSearch());
    display.displaysongs(false);
    EXPECT_EQ(host.globalFinds, 1);
    EXPECT_EQ(pane.ViewName(), TR::TRSearch());

    // Choosing a category ends the search view: the count stays at 1 and the pane goes back to the
    // library's name and rows.
    catnum = category("Jazz");
    display.displaysongs(false);
    EXPECT_EQ(host.globalFinds, 1);
    EXPECT_EQ(pane.ViewName(), TR::TRLibrary());
    EXPECT_EQ(rows(), std::vector<Index>{apple});
}

TEST_F(LibraryListDisplayTest, AnEmptyCategoryIsOfferedForRemovalOnce) {
    catnum = category("Empty");
    display.displaysongs(false);
    EXPECT_EQ(pane.list()->listCount, 0);
    EXPECT_EQ(db.removalOffers, 1);
    // The selection is the same as before, so the category is not offered again.
    display.displaysongs(false);
    EXPECT_EQ(db.removalOffers, 1);

    // With a media toggle off an empty list says nothing about the category.
    DropsListTestDb other;
    other.addCategory("All tracks/No category/Quiet");
    host.db = &other;
    host.browser.includeVideo = false;
    // Quiet is the third name in the list, and positions count from 1. It is newly selected and
    // empty, so an offer would be due if all media were shown; with video left out, the empty list
    // doesn't prove that the category is empty.
    catnum = 3;
    display.displaysongs(false);
    EXPECT_EQ(other.removalOffers, 0);
}

}  // namespace
