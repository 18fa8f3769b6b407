// Moving the playlist's pending rows: one place and to the ends, single rows and blocks, the
// replace question when the next row changes, the flash that may take a move to an end, the
// scroll position, and rows at or above the cue point that never move.
#include <gtest/gtest.h>

#include <vector>

#include "FakeRecords.h"
#include "controls/PlaylistPaneHost.h"
#include "controls/cPlaylistControl.h"
#include "platform/Seam.h"

namespace {

struct MoveHost : PlaylistPaneHostDefaults {
    int questions = 0;
    bool cancel = false;
    bool flashTakes = false;
    QStringList flashed;
    bool warnReplacePlaying() override {
        ++questions;
        return cancel;
    }
    bool flashMove(const QString& action) override {
        flashed << action;
        return flashTakes;
    }
};

class PlaylistMovesTest : public ::testing::Test {
  protected:
    PlaylistMovesTest() {
        list.library = &records;
        list.isPlaylist = true;
        // Rows 1 and 2 played (2 on air), then records 3..10 pending at positions 1..8.
        for (int r = 1; r <= 10; ++r) list.addRow(r, false);
        list.cueOffset = 2;
        list.rowCount = 5;
        list.setRowMeta(list.cueOffset + 4, QStringLiteral("break"), QStringLiteral("30"));
    }
    // Pending records in order.
    std::vector<ZuListModel::Index> order() const {
        std::vector<ZuListModel::Index> out;
        for (int row = list.cueOffset + 1; row <= list.listCount; ++row)
            out.push_back(list.recordAt(row));
        return out;
    }
    void select(std::vector<int> positions, int cursor) {
        list.listIndex(true, positions.front());
        for (int p : positions) list.setSelected(list.cueOffset + p, true);
        list.selectedRow = list.cueOffset + cursor;
        list.selectedRecord = list.recordAt(list.selectedRow);
    }
    std::vector<int> selected() {
        std::vector<int> out;
        for (int row = 1; row <= list.listCount; ++row)
            if (list.Selected(row)) out.push_back(row - list.cueOffset);
        return out;
    }

    FakeRecords records{100};
    MoveHost host;
    ScopedSeam<PlaylistPaneHost> seam{&host};
    cPlaylistControl pane;
    PaneList& list = *pane.list();
};

TEST_F(PlaylistMovesTest, OneRowOneStepAndToTheEnds) {
    select({4}, 4);
    pane.moveup_click(false, false);
    EXPECT_EQ(order(), (std::vector<ZuListModel::Index>{3, 4, 6, 5, 7, 8, 9, 10}));
    EXPECT_EQ(list.listIndex(), 3);
    pane.movedown_click(false, false);
    pane.movedown_click(false, false);
    EXPECT_EQ(order(), (std::vector<ZuListModel::Index>{3, 4, 5, 7, 6, 8, 9, 10}));
    EXPECT_EQ(list.listIndex(), 5);
    pane.movedown_click(true, false);
    EXPECT_EQ(order().back(), 6);
    EXPECT_EQ(list.listIndex(), 8);
    pane.movedown_click(false, false);  // the last row goes nowhere
    EXPECT_EQ(order().back(), 6);
    pane.moveup_click(true, false);  // from position 8: no question
    EXPECT_EQ(order().front(), 6);
    EXPECT_EQ(list.listIndex(), 1);
    EXPECT_EQ(host.questions, 0);
    EXPECT_EQ(list.cueOffset, 2);
    EXPECT_EQ(list.listCount, 10);
    EXPECT_EQ(list.recordAt(1), 1);
    EXPECT_EQ(list.recordAt(2), 2);
}

TEST_F(PlaylistMovesTest, TheNextRowIsReplacedOnlyAfterTheQuestion) {
    select({2}, 2);
    host.cancel = true;
    pane.moveup_click(false, false);
    EXPECT_EQ(order().front(), 3);  // cancelled: nothing moved
    host.cancel = false;
    pane.moveup_click(false, false);
    EXPECT_EQ(order().front(), 4);
    EXPECT_EQ(host.questions, 2);
    // The next row itself: up does nothing; down asks.
    pane.moveup_click(true, false);
    EXPECT_EQ(host.questions, 2);
    pane.movedown_click(false, false);
    EXPECT_EQ(host.questions, 3);
    EXPECT_EQ(order().front(), 3);
    // Nothing selected: no move, no question, no flash.
    list.listIndex(false, 0);
    list.updateSelectionCount();
    pane.moveup_click(true, true);
    pane.movedown_click(true, true);
    EXPECT_EQ(host.questions, 3);
    EXPECT_TRUE(host.flashed.isEmpty());
}

TEST_F(PlaylistMovesTest, AFlashMayTakeTheMoveToAnEnd) {
    select({5}, 5);
    host.flashTakes = true;
    pane.moveup_click(true, true);
    pane.movedown_click(true, true);
    EXPECT_EQ(host.flashed, (QStringList{"moveTop", "moveBottom"}));
    EXPECT_EQ(order()[4], 7);  // the flash runs the move later
    host.flashTakes = false;   // no flash: the move runs now
    pane.moveup_click(true, true);
    EXPECT_EQ(order().front(), 7);
}

TEST_F(PlaylistMovesTest, BlocksMoveTogetherAndStaySelected) {
    select({4, 6, 7}, 4);
    pane.moveup_click(true, false);
    EXPECT_EQ(order(), (std::vector<ZuListModel::Index>{6, 8, 9, 3, 4, 5, 7, 10}));
    EXPECT_EQ(selected(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(list.listIndex(), 1);
    // A block of 2 and 3 with 2 the cursor: the first step down keeps the order and makes 3
    // the cursor; the next step moves the block.
    select({2, 3}, 2);
    pane.movedown_click(false, false);
    EXPECT_EQ(order()[1], 8);
    EXPECT_EQ(selected(), (std::vector<int>{2, 3}));
    EXPECT_EQ(list.listIndex(), 3);
    pane.movedown_click(false, false);
    EXPECT_EQ(order(), (std::vector<ZuListModel::Index>{6, 3, 8, 9, 4, 5, 7, 10}));
    EXPECT_EQ(selected(), (std::vector<int>{3, 4}));
    EXPECT_EQ(list.listIndex(), 4);
}

TEST_F(PlaylistMovesTest, ABlockSteppedDownKeepsItsLastRowInView) {
    // Five rows show; a block at positions 4 and 5 steps to 5 and 6, and the view scrolls so
    // that the block's last row, now the cursor, stays in sight.
    list.ScrollPosition = 0;
    select({4, 5}, 5);
    pane.movedown_click(false, false);
    EXPECT_EQ(selected(), (std::vector<int>{5, 6}));
    EXPECT_EQ(list.listIndex(), 6);
    EXPECT_GE(list.ScrollPosition + list.rowCount, 6);
}

TEST_F(PlaylistMovesTest, BreakRowsMoveWithTheirMetaAndTheViewFollows) {
    const QString meta = list.rowMeta(list.cueOffset + 4, QStringLiteral("break"));
    list.ScrollPosition = 3;
    select({4}, 4);
    pane.moveup_click(false, false);
    EXPECT_EQ(list.rowMeta(list.cueOffset + 3, QStringLiteral("break")), meta);
    EXPECT_LE(list.ScrollPosition, 3);
    select({1}, 1);
    list.ScrollPosition = 2;
    pane.movedown_click(false, false);
    EXPECT_EQ(list.ScrollPosition, 0);
    EXPECT_EQ(list.listIndex(), 2);
}

}  // namespace
