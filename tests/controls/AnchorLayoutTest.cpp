// Lock edges: where a child goes when its parent changes size, and a pass over a small tree.
#include <gtest/gtest.h>

#include <QWidget>

#include "controls/AnchorLayout.h"

namespace {

using Locks = AnchorLayout::Locks;

// One row of the table below: `delta` is how much the parent grew, negative when it shrank, and
// `expected` is where the child ends up from the common start rectangle.
struct FollowCase {
    const char* name;
    Locks locks;
    QSize delta;
    QRect expected;
};

TEST(AnchorLayoutTest, EachLockKeepsItsEdgeAtItsDistance) {
    const QRect start(10, 20, 100, 50);
    const Locks LT = AnchorLayout::Left | AnchorLayout::Top;
    // An edge locked alone on its axis carries the child along: right with 40 more gives x 10 + 40
    // = 50. Opposite edges locked together keep x and stretch: 100 + 40 = 140. `follow` is plain
    // arithmetic with no lower limit, so 100 - 150 gives a width of -50.
    const FollowCase cases[] = {
        {"none stays", AnchorLayout::None, {40, 30}, {10, 20, 100, 50}},
        {"left and top stay", LT, {40, 30}, {10, 20, 100, 50}},
        {"right moves", AnchorLayout::Right, {40, 30}, {50, 20, 100, 50}},
        {"bottom moves", AnchorLayout::Bottom, {40, 30}, {10, 50, 100, 50}},
        {"left and right stretch",
         AnchorLayout::Left | AnchorLayout::Right,
         {40, 30},
         {10, 20, 140, 50}},
        {"top and bottom stretch",
         AnchorLayout::Top | AnchorLayout::Bottom,
         {40, 30},
         {10, 20, 100, 80}},
        {"all four stretch both ways",
         LT | AnchorLayout::Right | AnchorLayout::Bottom,
         {40, 30},
         {10, 20, 140, 80}},
        {"right and bottom move back when the parent shrinks",
         AnchorLayout::Right | AnchorLayout::Bottom,
         {-5, -7},
         {5, 13, 100, 50}},
        {"a stretch may go below nothing",
         AnchorLayout::Left | AnchorLayout::Right,
         {-150, 0},
         {10, 20, -50, 50}},
    };
    for (const FollowCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AnchorLayout::follow(start, c.delta, c.locks), c.expected);
    }
}

// A tree two levels deep: `corner` hangs on `panel`, which itself stretches with `root`. The
// widgets are deleted by their Qt parents, and `root`, declared first, is destroyed after
// `anchors`.
class AnchorTreeTest : public ::testing::Test {
  protected:
    QWidget root;
    QWidget* panel = new QWidget(&root);
    QWidget* corner = new QWidget(panel);
    QWidget* fixed = new QWidget(&root);
    AnchorLayout anchors;

    // Geometry is set before each `add`, so the later passes measure growth from these sizes.
    void SetUp() override {
        root.resize(800, 600);
        panel->setGeometry(0, 50, 800, 550);
        corner->setGeometry(700, 500, 90, 40);
        fixed->setGeometry(300, 10, 50, 20);
        anchors.add(panel, AnchorLayout::Left | AnchorLayout::Top | AnchorLayout::Right |
                               AnchorLayout::Bottom);
        anchors.add(corner, AnchorLayout::Right | AnchorLayout::Bottom);
        anchors.add(fixed, AnchorLayout::None);
    }
};

TEST_F(AnchorTreeTest, ChildrenFollowTheirParentsNewSizeInOnePass) {
    root.resize(1000, 700);
    // The root grows by 200 and 100, which makes the panel 1000 by 650; the corner then moves by
    // the panel's growth, from 700, 500 to 900, 600. It can only get there in one pass if the
    // panel is resized before it.
    anchors.apply();
    EXPECT_EQ(panel->geometry(), QRect(0, 50, 1000, 650));
    EXPECT_EQ(corner->geometry(), QRect(900, 600, 90, 40));
    EXPECT_EQ(fixed->geometry(), QRect(300, 10, 50, 20));

    root.resize(800, 600);
    anchors.apply();
    EXPECT_EQ(panel->geometry(), QRect(0, 50, 800, 550));
    EXPECT_EQ(corner->geometry(), QRect(700, 500, 90, 40));
}

TEST_F(AnchorTreeTest, AWidgetMovedBetweenPassesFollowsFromItsNewPlace) {
    corner->move(-9999, 500);  // parked by other code
    root.resize(900, 600);
    anchors.apply();
    // The panel grew by 100, and that is added to the place the corner has now: -9999 + 100 =
    // -9899. Working from the place it was added with would pull it back into view.
    EXPECT_EQ(corner->geometry(), QRect(-9899, 500, 90, 40));
}

TEST_F(AnchorTreeTest, AStretchBelowNothingComesBackWhole) {
    QWidget* bar = new QWidget(&root);
    bar->setGeometry(10, 0, 100, 10);
    anchors.add(bar, AnchorLayout::Left | AnchorLayout::Right);
    root.resize(650, 600);  // 150 narrower: the bar would be -50 wide
    anchors.apply();
    // Qt does not let a widget be narrower than 0, so the width on screen no longer tells the -50
    // that was worked out.
    EXPECT_EQ(bar->width(), 0);
    root.resize(800, 600);
    anchors.apply();
    // Growing back by 150 has to start from -50 to reach 100; starting from the visible 0 would
    // leave the bar 150 wide.
    EXPECT_EQ(bar->geometry(), QRect(10, 0, 100, 10));
}

TEST_F(AnchorTreeTest, AWidgetGivenAnotherParentStartsFromThatParentsSize) {
    corner->setParent(&root);
    corner->setGeometry(700, 550, 90, 40);
    // The panel was 550 high and the root is 600. Measured against the old parent, this pass would
    // see a growth of 50 and push the corner down to 600.
    anchors.apply();  // takes the new parent's size, moves nothing
    EXPECT_EQ(corner->geometry(), QRect(700, 550, 90, 40));
    root.resize(820, 630);
    anchors.apply();
    EXPECT_EQ(corner->geometry(), QRect(720, 580, 90, 40));
}

}  // namespace
