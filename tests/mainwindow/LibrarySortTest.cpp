// The library pane's sort menu: each order item as a row of a table (the order name it
// leaves in sortLib, the library order rebuilt first only for play counts), the Folders item
// that keeps the order, and a failing item that reports itself as not handled.
#include <gtest/gtest.h>

#include <stdexcept>

#include "core/TR.h"
#include "core/encodedecode_errors.h"
#include "library/zuDb.h"
#include "mainwindow/panes/LibrarySort.h"
#include "platform/Seam.h"
#include "support/AnsweringAlert.h"
#include "support/WaitUntil.h"

namespace {

class FakeSortWindow : public LibrarySortHost {
  public:
    QString sortLib = TR::TRbyArtist();
    QStringList log;
    bool failRedraw = false;

    void showWait() override { log << "wait"; }
    void hideWait() override { log << "unwait"; }
    void rebuildOrder(std::int64_t mode) override { log << QStringLiteral("sort(%1)").arg(mode); }
    void setSortLib(const QString& order) override { sortLib = order; }
    void swapLeftDisplay(const QString& view, bool refresh, bool only) override {
        log << QStringLiteral("swap(%1,%2,%3)").arg(view).arg(refresh).arg(only);
    }
    void displaysongs(bool refresh) override {
        log << QStringLiteral("displaysongs(%1)").arg(refresh);
    }
    void redrawPlaylist() override {
        if (failRedraw) throw std::runtime_error("redraw");
        log << "redraw";
    }
};

TEST(LibrarySort, EachOrderItemSetsItsNameAndListsTheLibrary) {
    struct Case {
        const char* item;
        QString order;
        std::int64_t mode;
        bool rebuild;
    };
    const Case cases[] = {
        {"SortLibTitle", "by title", 1, false},    {"SortLibArtist", "by artist", 2, false},
        {"SortLibAlbum", "by album", 7, false},    {"SortLibBPM", "by bpm", 3, false},
        {"SortLibPlayCount", "by plays", 6, true}, {"SortLibTime", "by time", 8, false},
        {"SortLibYear", "by year", 9, false},      {"SortLibDateAdded", "by date", 10, false},
    };
    const QStringList listing{"swap(library,1,0)", "displaysongs(0)", "redraw"};
    for (const Case& c : cases) {
        FakeSortWindow window;
        EXPECT_TRUE(runLibrarySort(window, c.item)) << c.item;
        EXPECT_EQ(window.sortLib, c.order) << c.item;
        // The name the library turns into its order is the item's own.
        EXPECT_EQ(zuDb::sortLibMode(window.sortLib), c.mode) << c.item;
        const QStringList rebuild{"wait", QStringLiteral("sort(%1)").arg(c.mode), "unwait"};
        EXPECT_EQ(window.log, c.rebuild ? rebuild + listing : listing) << c.item;
    }
}

TEST(LibrarySort, ItemsKeepMenuOrderAndTexts) {
    const auto& items = librarySortItems();
    EXPECT_EQ(items.front().itemText(QString()), TR::TRTitle());
    EXPECT_EQ(items.back().itemText(QString()), TR::TRDateAdded());
    EXPECT_STREQ(items[4].itemName, "SortLibPlayCount");
}

TEST(LibrarySort, FoldersShowsTheFolderViewAndKeepsTheOrder) {
    FakeSortWindow window;
    EXPECT_TRUE(runLibrarySort(window, kSortLibFolders));
    EXPECT_EQ(window.sortLib, TR::TRbyArtist());
    EXPECT_EQ(window.log, QStringList{"swap(folders,1,0)"});
}

TEST(LibrarySort, AFailureIsNotHandledAndLeavesTheNewOrder) {
    // The failure is shown before the test ends, to an alert that answers it: left pending,
    // it would come up later in another test's window.
    AnsweringAlert alert;
    ScopedSeam<encodedecode::AlertService> alerts(&alert);
    FakeSortWindow window;
    window.failRedraw = true;
    EXPECT_FALSE(runLibrarySort(window, "SortLibYear"));
    EXPECT_EQ(window.sortLib, TR::TRbyYear());
    EXPECT_FALSE(runLibrarySort(window, "SortLibNothing"));
    ASSERT_TRUE(waitUntil([] { return !encodedecode::errorPending(); }));
    EXPECT_TRUE(alert.shown.join(u' ').contains(QStringLiteral("form1.SortLibYear")));
}

}  // namespace
