// The floating scroll bar: thumb geometry with its guarded divisions, the drag value, the
// page auto-repeat schedule, the clamping setters and the wheel over the bar.
#include <gtest/gtest.h>

#include <QApplication>
#include <QWheelEvent>

#include "controls/ZuFloatingScrollBar.h"

namespace {

TEST(ZuScrollThumb, GeometryFollowsTheRange) {
    struct Case {
        const char* what;
        int height, minimum, maximum, pageStep, value;
        int length, position;
    };
    // The first row traced: the track is 300 - 10 = 290 points and 20 of 100 rows are visible (a
    // page step of 19 plus 1), so the thumb is 290 x 20 / 100 = 58 long. Value 40 is half of 80,
    // so it starts at 5 + (290 - 58) / 2 = 121. At height 30 the track is 20, too short for the
    // smallest thumb of 25, hence length 0.
    const Case cases[] = {
        {"100 rows, 20 visible, at 40", 300, 0, 80, 19, 40, 58, 121},
        {"at the top", 300, 0, 80, 19, 0, 58, 5},
        {"a tiny thumb grows to 25 points", 300, 0, 1980, 19, 0, 25, 5},
        {"no range: no thumb", 300, 0, 0, 19, 0, 0, 5},
        {"maximum below minimum: no thumb", 300, 5, 2, 19, 5, 0, 5},
        {"a thumb longer than the track is not drawn", 30, 0, 1, 5000, 0, 0, 5},
        {"no height", 0, 0, 80, 19, 40, 0, 5},
    };
    for (const Case& c : cases) {
        const ZuScrollThumb t =
            ZuScrollThumb::of(10, c.height, c.minimum, c.maximum, c.pageStep, c.value);
        EXPECT_EQ(t.length, c.length) << c.what;
        EXPECT_EQ(t.position, c.position) << c.what;
    }
}

TEST(ZuScrollThumb, DragValueIsGuardedWhenTheTrackHasNoTravel) {
    // The way back from a thumb position: 121 - 5 = 116 is half of the 232 points of travel, which
    // gives half of 80. With no travel, or a negative one (60 - 10 - 58 = -8), the last argument
    // comes back instead of a quotient.
    EXPECT_EQ(zuScrollDragValue(121, 300, 58, 0, 80, 0), 40);
    EXPECT_EQ(zuScrollDragValue(121, 68, 58, 0, 80, 7), 7);  // Height - 10 - length = 0
    EXPECT_EQ(zuScrollDragValue(121, 60, 58, 0, 80, 7), 7);
}

TEST(ZuScrollThumb, PagingSpeedsUpWhileHeld) {
    std::vector<int> periods{1};
    // Each period is worked out from the one before alone; 32 gives 32 again, so the speed stops
    // rising there.
    for (int i = 0; i < 7; ++i) periods.push_back(zuScrollRepeatPeriod(periods.back()));
    EXPECT_EQ(periods, (std::vector<int>{1, 500, 333, 250, 167, 84, 32, 32}));
}

struct RecordingOwner : ZuFloatingScrollBar::Owner {
    int value = -1;
    int pushes = 0;
    void scrollBarMoved(int v, bool) override {
        value = v;
        ++pushes;
    }
    bool scrollBarMayShow() const override { return mayShow; }
    bool mayShow = true;
};

TEST(ZuFloatingScrollBar, SettersClampAndShowOnlyOnChange) {
    QWidget host;
    host.resize(200, 300);
    ZuFloatingScrollBar bar(&host);
    RecordingOwner owner;
    bar.myList = &owner;
    // A child of a hidden window is never visible, so the host must be shown before the bar's own
    // visibility can be tested.
    host.show();
    bar.MoveUpdate(host);
    EXPECT_EQ(bar.geometry(), QRect(186, 0, 10, 300));

    bar.setMaximum(80);
    bar.setPageStep(19);
    EXPECT_FALSE(bar.isVisible());  // a range change alone does not show it
    bar.setValue(500);
    EXPECT_EQ(bar.value(), 80);
    EXPECT_TRUE(bar.isVisible());
    bar.setValue(-3);
    EXPECT_EQ(bar.value(), 0);

    bar.setValue(60);
    bar.setMaximum(50);  // value follows the maximum down
    EXPECT_EQ(bar.value(), 50);

    bar.setMaximum(-1);  // below the minimum: the value is the minimum
    EXPECT_EQ(bar.value(), 0);
    EXPECT_EQ(bar.length(), 0);
}

TEST(ZuFloatingScrollBar, WheelOverTheBarMovesByTheDelta) {
    QWidget host;
    host.resize(200, 300);
    ZuFloatingScrollBar bar(&host);
    RecordingOwner owner;
    bar.myList = &owner;
    host.show();
    bar.setMaximum(80);
    struct Case {
        int angle;  // 120 per whole delta
        int expected;
    };
    // The cut falls on the new value, not on the delta: 10 - 2.7 = 7.3 gives 7, 10 + 2.7 = 12.7
    // gives 12, and half a delta, 10.5, leaves 10. A positive angle lowers the value.
    for (const Case c : {Case{324, 7}, Case{-324, 12}, Case{-60, 10}}) {
        bar.setValue(10);
        QWheelEvent wheel(QPointF(5, 5), bar.mapToGlobal(QPointF(5, 5)), QPoint(),
                          QPoint(0, c.angle), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                          false);
        QApplication::sendEvent(&bar, &wheel);
        EXPECT_EQ(bar.value(), c.expected) << c.angle;
    }
    EXPECT_EQ(owner.value, 10);
}

TEST(ZuFloatingScrollBar, DuringStartUpAValueChangeShowsNothing) {
    QWidget host;
    host.resize(200, 300);
    ZuFloatingScrollBar bar(&host);
    RecordingOwner owner;
    // The value is still taken; the owner's refusal holds back only the showing.
    owner.mayShow = false;
    bar.myList = &owner;
    host.show();
    bar.setMaximum(80);
    bar.setValue(30);
    EXPECT_EQ(bar.value(), 30);
    EXPECT_FALSE(bar.isVisible());
}

}  // namespace
