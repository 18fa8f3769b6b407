/*
 * Sorts and reverses a five-row playlist held by a pane double, then checks the order, the side
 * data and the calls made to the screen. SetUp adds three tracks to a test library, and resetRows
 * lays out rows that name them by record number, with -1 for a break. The tests drive db and read
 * the outcome from pane.rows, and from ui for alerts and the wait window. Sorting works in place,
 * so a further sort from the known order needs resetRows first.
 */
#include <gtest/gtest.h>

#include "../core/UiServicesDouble.h"
#include "LibrarySeamDoubles.h"
#include "LibrarySearchTestDb.h"
#include "library/PlaylistSort.h"
#include "library/ZuListRows.h"

namespace {

using Rows = std::vector<zuDbData::Index>;

class PaneDouble : public PlaylistSortPane {
  public:
    ZuListRows rows;
    bool filtered = false;
    QString sortOrder;
    QStringList finds;
    ZuListRows* list() override { return &rows; }
    bool listFilteredVisible() override { return filtered; }
    void SortOrder(const QString& text) override { sortOrder = text; }
    void Find(const QString& text, const QString& mode) override { finds << text + u'|' + mode; }
};

class PlaylistSort : public ::testing::Test {
  protected:
    void SetUp() override {
        db.add({"B", "X", "", "", "1990", "120", "", "", "", "", "5"});
        db.add({"A", "Y", "", "Alb", "", "0", "", "", "", "", "0"});
        db.add({"A", "X", "", "Alb", "2000", "90", "", "", "", "", "10"});
        resetRows();
        window.playlist = &pane;
    }
    void resetRows() {
        // Row 1 is at the cue point; a break row stands among the upcoming rows.
        pane.rows.setRows({3, 1, -1, 2, 3});
        pane.rows.cueOffset = 1;
        for (int i = 1; i <= 5; ++i)
            pane.rows.rowMetaRaw[static_cast<size_t>(i)] = QString::number(i);
        // Index 2 here and selectedRow and selectedRecord below describe one selection: row 2,
        // which holds record 1. Change them together.
        pane.rows.selectedRows[2] = 1;
        pane.rows.selectedRow = 2;
        pane.rows.selectedRecord = 1;
        pane.rows.ScrollPosition = 3;
    }
    // Rows are numbered from 1, so slot 0 of listRecords is left out of the comparison.
    Rows rows() const {
        return Rows(pane.rows.listRecords.begin() + 1, pane.rows.listRecords.end());
    }

    UiServicesDouble ui;
    TestDb db;
    PaneDouble pane;
    // Declared after pane, so it is destroyed first and its playlist pointer never outlives the
    // pane.
    WindowDouble window;
};

TEST_F(PlaylistSort, OptionsAndDirections) {
    struct Case {
        QString option;
        bool descending;
        Rows rows;
    };
    // Row 1 stays put in each case, and 1, -1, 2, 3 are sorted. Ties keep their order: by year
    // ascending gives 1990, 2000, then the break and the yearless record 2 as they stood.
    const std::vector<Case> cases = {
        {"by title", false, {3, -1, 3, 2, 1}},  // blank key first; equal titles by artist
        {"by title", true, {3, 1, 2, 3, -1}},
        {"by album", false, {3, 3, 2, -1, 1}},  // no album after every album
        {"by year", false, {3, 1, 3, -1, 2}},   // zero last ascending ...
        {"by year", true, {3, 3, 1, 2, -1}},    // ... and descending
        {"by plays", true, {3, 3, 1, 2, -1}},
        {"by bpm", false, {3, 3, 1, -1, 2}},
        {"by time", false, {3, 1, -1, 2, 3}},  // every time 0: an ordinary value, rows stay
    };
    for (const auto& c : cases) {
        resetRows();
        // With a null pane the sort reaches the one in window.playlist, as pane.sortOrder shows
        // below.
        db.sortPlaylist(nullptr, c.option, c.descending);
        EXPECT_EQ(rows(), c.rows) << c.option.toStdString() << c.descending;
        EXPECT_EQ(pane.sortOrder, c.option);
    }
}

TEST_F(PlaylistSort, RowsMoveWholeAndTheSelectionFollowsTheTrack) {
    pane.filtered = true;
    db.sortPlaylist(&pane, "by title", false);
    EXPECT_EQ(rows(), (Rows{3, -1, 3, 2, 1}));
    // Each text names its row before the sort: record 1 went from row 2 to row 5, so "2" is now
    // last.
    EXPECT_EQ(pane.rows.rowMetaRaw, (std::vector<QString>{"", "1", "3", "5", "4", "2"}));
    EXPECT_EQ(pane.rows.selectedRows, (std::vector<char>{0, 0, 0, 0, 0, 1}));
    EXPECT_EQ(pane.rows.selectedRow, 5);
    EXPECT_EQ(pane.rows.selectedRecord, 1);
    EXPECT_EQ(pane.finds, QStringList({"|refresh"}));
    EXPECT_EQ(ui.calls, QStringList({"wait1.showme(0)", "wait1.hideme"}));
}

TEST_F(PlaylistSort, UnknownOptionChangesNoRow) {
    db.sortPlaylist(&pane, "by colour", false);
    EXPECT_EQ(rows(), (Rows{3, 1, -1, 2, 3}));
    // The pane is told the option even though no sort follows.
    EXPECT_EQ(pane.sortOrder, "by colour");
    ASSERT_EQ(ui.alerts.size(), 1);
    EXPECT_EQ(ui.alerts[0],
              QString::fromUtf8("The \u2018by colour\u2019 sort option was not "
                                "implemented. Please report this to Brunhold Media."));
    EXPECT_FALSE(ui.calls.contains("wait1.showme(0)"));
}

TEST_F(PlaylistSort, ReverseKeepsRowsAboveTheCuePoint) {
    db.sortPlaylistReverse(&pane.rows);
    // Rows 2 to 5 held 1, -1, 2, 3 and now run backwards; row 1 is above the cue point and stays.
    EXPECT_EQ(rows(), (Rows{3, 3, 2, -1, 1}));
    EXPECT_EQ(pane.rows.selectedRow, 5);  // the selected row moved with its track
    EXPECT_EQ(pane.rows.ScrollPosition, 0);
    // With the cue point at the last row nothing is left to reverse.
    pane.rows.cueOffset = 5;
    db.sortPlaylistReverse(&pane.rows);
    EXPECT_EQ(rows(), (Rows{3, 3, 2, -1, 1}));
    // A null list must be accepted and do nothing.
    db.sortPlaylistReverse(nullptr);
}

}  // namespace
