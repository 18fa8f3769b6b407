// Selection and the current row beyond the click rules: scrolling the current row into
// view (playlist and library numbers), select-all, recounts that drop special and played
// rows, finding a moved track again, and the change test on an empty list.
#include <gtest/gtest.h>

#include "FakeRecords.h"
#include "controls/ZuListModel.h"

namespace {

using Index = ZuListModel::Index;

// Supplies the modifier keys from a field, so a test doesn't depend on the real keyboard. Left
// empty, `keys` means a plain click.
struct KeyModel : ZuListModel {
    Qt::KeyboardModifiers keys;
    Qt::KeyboardModifiers modifiers() const override { return keys; }
};

struct ScrollCase {
    bool playlist;
    int scrollBefore, position, scrollAfter;
};

class ZuListScrollIntoViewTest : public ::testing::TestWithParam<ScrollCase> {};

TEST_P(ZuListScrollIntoViewTest, CurrentRowComesIntoView) {
    const ScrollCase& c = GetParam();
    FakeRecords records(100);
    KeyModel list;
    list.library = &records;
    list.isPlaylist = c.playlist;
    for (Index r = 1; r <= 40; ++r) list.addRow(r, false);
    // Painting would normally set this; the model is not painted here, so the page size of 10 rows
    // is given by hand.
    list.rowCount = 10;
    list.ScrollPosition = c.scrollBefore;
    list.listIndex(true, c.position);
    EXPECT_EQ(list.ScrollPosition, c.scrollAfter)
        << (c.playlist ? "playlist " : "library ") << c.scrollBefore << " -> " << c.position;
}

// In a playlist slot 1 is pinned, so at scroll 0 rows 2 to 10 fill the rest. Row 11 is one past
// the end and moves the list by 1; row 12 is further off and goes to slot 2, so 12 - 2 = 10. At
// scroll 5 the first row below the pinned one is 7, so row 7 moves nothing and row 6 scrolls to 4.
// A library list has no pinned row: row 12 goes to slot 1 at 12 - 1 = 11, and row 40 stops at the
// limit 40 - 10 = 30.
INSTANTIATE_TEST_SUITE_P(Cases, ZuListScrollIntoViewTest,
                         ::testing::Values(ScrollCase{true, 0, 11, 1}, ScrollCase{true, 0, 12, 10},
                                           ScrollCase{true, 7, 1, 0}, ScrollCase{true, 5, 6, 4},
                                           ScrollCase{true, 5, 7, 5}, ScrollCase{false, 0, 12, 11},
                                           ScrollCase{false, 5, 3, 2},
                                           ScrollCase{false, 0, 40, 30}));

class ZuListSelectionTest : public ::testing::Test {
  protected:
    ZuListSelectionTest() { list.library = &records; }
    void fill(std::initializer_list<Index> rows) {
        for (Index r : rows) list.addRow(r, false);
    }
    // Asks Selected() row by row, so the result is in ascending order whatever the order of the
    // clicks.
    std::vector<int> selected() {
        std::vector<int> out;
        for (int r = 1; r <= list.listCount; ++r)
            if (list.Selected(r)) out.push_back(r);
        return out;
    }
    FakeRecords records{100};
    KeyModel list;
};

TEST_F(ZuListSelectionTest, SelectAllTakesThePendingRowsAndMakesTheFirstCurrent) {
    list.isPlaylist = true;
    fill({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    // The first four rows count as played, so select-all starts at row 5 and takes 6 of the 10
    // rows. listIndex() answers 1 afterwards, not 5.
    list.cueOffset = 4;
    list.selectAll();
    EXPECT_EQ(selected(), (std::vector<int>{5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(list.listIndex(), 1);
    EXPECT_EQ(list.selCount, 6);
}

TEST_F(ZuListSelectionTest, RecountsDropBreakRowsInLibrariesAndPlayedRowsEverywhere) {
    fill({7, -1, 8});
    list.setSelected(2, true);
    list.setSelected(3, true);
    list.updateSelectionCount();
    EXPECT_EQ(selected(), std::vector<int>{3});
    EXPECT_EQ(list.selCount, 1);

    KeyModel playlist;
    playlist.library = &records;
    playlist.isPlaylist = true;
    for (Index r : {1, 2, 3}) playlist.addRow(r, false);
    playlist.setSelected(1, true);
    // Row 1 is selected while still pending and becomes a played row only now, so it is the
    // recount that has to drop it.
    playlist.cueOffset = 1;
    playlist.updateSelectionCount();
    EXPECT_FALSE(playlist.Selected(1));
    EXPECT_EQ(playlist.selCount, 0);
}

// A library list's recount marks every row of a selected record, and only those, whatever
// the number of selected records.
TEST_F(ZuListSelectionTest, RecountsMarkEveryRowOfTheSelectedRecords) {
    struct Case {
        std::vector<Index> records;
        std::vector<int> rows;
    };
    // Record 7 is on rows 1 and 4, record 8 on row 3. The break record -1 gets no mark even when
    // it is in the set.
    for (const Case& c :
         {Case{{}, {}}, Case{{7}, {1, 4}}, Case{{7, 8}, {1, 3, 4}}, Case{{-1, 8}, {3}}}) {
        KeyModel library;
        library.library = &records;
        for (Index r : {7, -1, 8, 7, 9}) library.addRow(r, false);
        // Every row is marked first, so the recount must also clear old marks, not just add new
        // ones.
        for (int row = 1; row <= library.listCount; ++row) library.setSelected(row, true);
        // The set is written directly, past setSelected(), so marks and records disagree until the
        // recount.
        library.selectedRecords = std::set<Index>(c.records.begin(), c.records.end());
        library.updateSelectionCount();
        std::vector<int> marked;  // the row marks as the recount left them
        for (int row = 1; row <= library.listCount; ++row)
            if (library.selectedRows[static_cast<size_t>(row)] != 0) marked.push_back(row);
        EXPECT_EQ(marked, c.rows) << c.records.size() << " selected";
        // The count is of selected records, not of marked rows: {7} gives 1 with two rows marked,
        // and {-1, 8} gives 2 with one.
        EXPECT_EQ(library.selCount, static_cast<int>(c.records.size()));
    }
}

TEST_F(ZuListSelectionTest, AMovedTrackIsFoundAgain) {
    list.isPlaylist = true;
    fill({1, 2, 3, 4, 5});
    list.listIndex(true, 5);
    // The current track goes from row 5 to row 3, and listIndex() must follow the track instead of
    // staying at 5.
    list.moveRow(5, 3);
    EXPECT_EQ(list.listIndex(), 3);
}

TEST_F(ZuListSelectionTest, CommandAndShiftTogetherToggleThenExtend) {
    list.isPlaylist = true;
    fill({1, 2, 3, 4, 5, 6});
    list.setSelected(2, true);
    list.keys = Qt::ControlModifier | Qt::ShiftModifier;
    // Row 5 is toggled on and the selection then extended from row 2, so rows 3 and 4 between them
    // are included.
    list.listIndex(false, 5);
    EXPECT_EQ(selected(), (std::vector<int>{2, 3, 4, 5}));
}

TEST_F(ZuListSelectionTest, AnExclusiveZeroClearsAndBeyondTheEndTakesTheLastRow) {
    list.isPlaylist = true;
    fill({1, 2, 3});
    list.setSelected(2, true);
    // Row 0 does not exist: an exclusive choice of it empties the selection and leaves no current
    // row. Row 9 of 3 is cut to row 3.
    list.listIndex(true, 0);
    EXPECT_TRUE(selected().empty());
    EXPECT_EQ(list.listIndex(), 0);
    list.listIndex(true, 9);
    EXPECT_EQ(list.listIndex(), 3);
}

TEST_F(ZuListSelectionTest, TheChangeTestOnAnEmptyListSettles) {
    // The first question answers true even with no rows; the second must answer false, or an empty
    // list would seem changed for ever.
    EXPECT_TRUE(list.isDirtySinceLastAsked(100));
    EXPECT_FALSE(list.isDirtySinceLastAsked(100));
    fill({4});
    EXPECT_TRUE(list.isDirtySinceLastAsked(100));  // the count
    EXPECT_TRUE(list.isDirtySinceLastAsked(100));  // the hash of the new row
    EXPECT_FALSE(list.isDirtySinceLastAsked(100));
    // The number of rows stays the same, so only the hash of the records can reveal this change.
    list.listRecords[1] = 5;
    EXPECT_TRUE(list.isDirtySinceLastAsked(100));
}

}  // namespace
