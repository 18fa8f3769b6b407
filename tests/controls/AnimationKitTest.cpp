// Animated moves: 88.8 % of the time asked, linear without a curve, the main window's
// animated relayout once at each end, and a second move of the same target.
#include <gtest/gtest.h>

#include <QPropertyAnimation>
#include <QWidget>

#include "controls/AnimationKit.h"
#include "support/PostedBefore.h"
#include "support/WaitUntil.h"

namespace {

struct CountingRelayout : AnimationKit::MoveCompletion {
    int relayouts = 0;
    void resized_draw_animation() override { ++relayouts; }
};

class AnimationKitTest : public ::testing::Test {
  protected:
    CountingRelayout relayout;
    ScopedSeam<AnimationKit::MoveCompletion> installed{&relayout};
    QWidget parent;
    QWidget* target = new QWidget(&parent);
    void SetUp() override { target->setGeometry(0, 0, 60, 24); }
};

}  // namespace

TEST_F(AnimationKitTest, RunsForEightyEightPointEightPercentLinearly) {
    AnimationKit::Animate(target, QRect(100, 0, 60, 24), 0.5);
    QPropertyAnimation* move = AnimationKit::runningMove(target);
    ASSERT_NE(move, nullptr);
    EXPECT_EQ(move->duration(), 444);
    EXPECT_EQ(move->easingCurve().type(), QEasingCurve::Linear);
    move->setCurrentTime(222);
    EXPECT_EQ(target->x(), 50);
    EXPECT_EQ(relayout.relayouts, 0);
    ASSERT_TRUE(waitUntil([&] { return relayout.relayouts == 1; }));
    EXPECT_EQ(target->geometry(), QRect(100, 0, 60, 24));
}

TEST_F(AnimationKitTest, ZeroDurationEndsAtOnceWithOneRelayout) {
    AnimationKit::Animate(target, QRect(10, 0, 170, 24), 0);
    ASSERT_TRUE(waitUntil([&] { return relayout.relayouts >= 1; }));
    // A relayout comes at a move's end: with no move left, none is still to come.
    ASSERT_TRUE(postedBeforeRan());
    EXPECT_EQ(AnimationKit::runningMove(target), nullptr);
    EXPECT_EQ(relayout.relayouts, 1);
    EXPECT_EQ(target->geometry(), QRect(10, 0, 170, 24));
}

TEST_F(AnimationKitTest, ASecondMoveToTheSameEndIsDroppedAndAnotherReplacesIt) {
    const QEasingCurve curve = AnimationKit::bezier(0.23, 1.0, 0.32, 1.0);
    AnimationKit::Animate(target, QRect(100, 0, 60, 24), 5, &curve);
    auto* first = AnimationKit::runningMove(target);
    AnimationKit::Animate(target, QRect(100, 0, 60, 24), 5);
    EXPECT_EQ(AnimationKit::runningMove(target), first);
    AnimationKit::Animate(target, QRect(0, 0, 170, 24), 0.01);
    EXPECT_NE(AnimationKit::runningMove(target), first);
    ASSERT_TRUE(waitUntil([&] { return relayout.relayouts == 1; }));
    ASSERT_TRUE(postedBeforeRan());
    EXPECT_EQ(AnimationKit::runningMove(target), nullptr);
    EXPECT_EQ(relayout.relayouts, 1);  // the replaced move ends without its own relayout
    EXPECT_EQ(target->geometry(), QRect(0, 0, 170, 24));
}
