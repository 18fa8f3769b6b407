// Playlist rows dragged within the playlist: one row or the whole selection moves to the
// slot it was dropped on, and the cases that move nothing (the dragged row itself, below the
// last slot, everything selected, the operator keeping the cued track).
#include <gtest/gtest.h>

#include <vector>

#include "../controls/FakeRecords.h"
#include "controls/ZuListModel.h"
#include "mainwindow/drops/PlaylistRowMove.h"

namespace {

using Index = ZuListModel::Index;

// One drag: the state before it, the slot it ends on, the answer to the warning, and the order and
// warning expected afterwards.
struct RowMoveCase {
    const char* name;
    std::vector<int> selected;  // display rows; the first is the current row
    // Rows hidden above the first slot. Slot 6 with a scroll of 2 points to row 8, past the five
    // rows, so the row goes to the end.
    int scroll;
    int slot;
    bool keep;  // the replace warning's answer
    std::vector<Index> expected;
    bool warned;
};

class PlaylistRowMoveTest : public ::testing::TestWithParam<RowMoveCase> {
  protected:
    void SetUp() override {
        list.library = &records;
        list.isPlaylist = true;
        // Record numbers start at 11 so that a record can't be mistaken for its row number in a
        // result.
        list.setRows({11, 12, 13, 14, 15});
        list.rowCount = 5;
    }
    FakeRecords records{100};
    ZuListModel list;
};

std::vector<Index> rowsOf(const ZuListModel& list) {
    std::vector<Index> out;
    for (int r = 1; r <= list.listCount; ++r) out.push_back(list.recordAt(r));
    return out;
}

TEST_P(PlaylistRowMoveTest, MovesTheSelectionToTheSlot) {
    const RowMoveCase& c = GetParam();
    list.ScrollPosition = c.scroll;
    for (size_t i = 0; i < c.selected.size(); ++i) {
        // The first row is made current as well as selected; the others are only added to the
        // selection.
        if (i == 0) {
            list.listIndex(true, c.selected[0]);
        } else {
            list.setSelected(c.selected[i], true);
        }
    }
    list.updateSelectionCount();
    bool warned = false;
    // The callback both notes that it was asked and gives the answer; true keeps the cued track
    // and must leave the order as it was.
    moveDroppedRows(list, c.slot, [&] {
        warned = true;
        return c.keep;
    });
    EXPECT_EQ(rowsOf(list), c.expected);
    EXPECT_EQ(warned, c.warned);
}

// A slot means "before the row shown there": row 2 dropped on slot 4 goes between records 13 and
// 14. The warning is due when row 1 moves away or something is dropped on the first slot. That
// slot means row 1 even when scrolled: with a scroll of 2, record 14 goes to the top, not before
// row 3.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlaylistRowMoveTest,
    ::testing::Values(
        RowMoveCase{
            "DownOneRowLandsBeforeTheSlotsRow", {2}, 0, 4, false, {11, 13, 12, 14, 15}, false},
        RowMoveCase{"UpToTheSlot", {4}, 0, 2, false, {11, 14, 12, 13, 15}, false},
        RowMoveCase{"OntoItselfMovesNothing", {3}, 0, 3, false, {11, 12, 13, 14, 15}, false},
        RowMoveCase{"BelowTheLastSlotMovesNothing", {2}, 0, 7, false, {11, 12, 13, 14, 15}, false},
        RowMoveCase{"BelowTheLastRowMovesToTheEnd", {2}, 2, 6, false, {11, 13, 14, 15, 12}, false},
        RowMoveCase{"EverythingSelectedMovesNothing",
                    {1, 2, 3, 4, 5},
                    0,
                    3,
                    false,
                    {11, 12, 13, 14, 15},
                    false},
        RowMoveCase{"RowOneAwayAsksAndMoves", {1}, 0, 3, false, {12, 11, 13, 14, 15}, true},
        RowMoveCase{"RowOneAwayKeptMovesNothing", {1}, 0, 3, true, {11, 12, 13, 14, 15}, true},
        RowMoveCase{"FirstSlotWhileScrolledAsksAndGoesToRowOne",
                    {4},
                    2,
                    1,
                    false,
                    {14, 11, 12, 13, 15},
                    true},
        RowMoveCase{"FirstSlotKeptMovesNothing", {4}, 0, 1, true, {11, 12, 13, 14, 15}, true},
        RowMoveCase{"SeveralRowsMoveAsABlock", {2, 3}, 0, 5, false, {11, 14, 12, 13, 15}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PlaylistRowMoveNoCurrentRow, OneSelectedRowWithoutACurrentRowMovesNothing) {
    FakeRecords records{100};
    ZuListModel list;
    list.library = &records;
    list.isPlaylist = true;
    list.setRows({11, 12, 13});
    list.rowCount = 3;
    // The warning would allow the move, so it is the lack of a current row that stops it.
    EXPECT_FALSE(moveDroppedRows(list, 2, [] { return false; }));
    EXPECT_EQ(rowsOf(list), (std::vector<Index>{11, 12, 13}));
}

}  // namespace
