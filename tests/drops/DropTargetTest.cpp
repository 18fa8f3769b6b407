// Where a drop on the playlist lands: the slot under the pointer with the third-of-a-row
// bias, row 1 for the first slot however far the list is scrolled, and the past-the-end
// test that decides between inserting and appending.
#include <gtest/gtest.h>

#include "mainwindow/drops/DropTarget.h"

namespace {

struct DropTargetCase {
    const char* name;
    double y;
    int scroll, listCount, cueOffset;
    DropTarget expected;
};

// Rows 18 high with 2 between them: slots every 20 pixels, boundaries 6 pixels above.
constexpr int kRowHeight = 18, kRowSpace = 2;

class DropTargetTest : public ::testing::TestWithParam<DropTargetCase> {};

TEST_P(DropTargetTest, LandsOnTheSlotAndRowThePointerShows) {
    const DropTargetCase& c = GetParam();
    const DropTarget t =
        dropTargetAt(c.y, kRowHeight, kRowSpace, c.scroll, c.listCount, c.cueOffset);
    EXPECT_EQ(t.slot, c.expected.slot);
    EXPECT_EQ(t.row, c.expected.row);
    EXPECT_EQ(t.pastEnd, c.expected.pastEnd);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DropTargetTest,
    ::testing::Values(
        DropTargetCase{"TopOfTheList", 0, 0, 10, 0, {1, 1, false}},
        // 6 + 13 = 19 lies in slot 1; 6 + 14 = 20 is the next slot's (a third of a row up).
        DropTargetCase{"JustAboveTheBiasedBoundary", 13, 0, 10, 0, {1, 1, false}},
        DropTargetCase{"WithinAThirdAboveTheNextSlot", 14, 0, 10, 0, {2, 2, false}},
        DropTargetCase{"ScrolledFirstSlotIsRowOne", 5, 4, 10, 0, {1, 1, false}},
        DropTargetCase{"ScrolledSecondSlotCountsTheScroll", 30, 4, 10, 0, {2, 6, false}},
        DropTargetCase{"CueOffsetCountsInThePastEndTest", 50, 0, 5, 3, {3, 3, true}},
        DropTargetCase{"OnTheLastRow", 50, 0, 6, 3, {3, 3, false}},
        DropTargetCase{"BelowTheLastRow", 200, 0, 3, 0, {11, 11, true}},
        DropTargetCase{"AboveTheListIsTheFirstSlot", -40, 2, 3, 0, {1, 1, false}},
        DropTargetCase{"EmptyListIsPastTheEnd", 0, 0, 0, 0, {1, 1, true}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DropTargetUnpainted, AListWithoutRowsDrawnPutsEverythingInTheFirstSlot) {
    const DropTarget t = dropTargetAt(300, 0, 0, 0, 4, 0);
    EXPECT_EQ(t.slot, 1);
    EXPECT_EQ(t.row, 1);
    EXPECT_FALSE(t.pastEnd);
}

}  // namespace
