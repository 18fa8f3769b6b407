// The rotary knob: its turning law (drag and wheel steps, the limits Max and -6500, the
// settling of small values), the double click, the 270-degree pointer and the "-6x" text,
// and the control raising Change for each step.
#include <gtest/gtest.h>

#include <QTest>
#include <cmath>

#include "controls/RotaryKnobModel.h"
#include "controls/ZuRotaryKnob.h"
#include "support/StampedClicks.h"

namespace {

// The mixer's equaliser knob.
RotaryKnobModel eqKnob() {
    RotaryKnobModel m;
    m.Min = -1024;
    m.Max = 1024;
    m.ThrowInPixels = 100;
    return m;
}

TEST(RotaryKnobLaw, DragsTurnByTheStepUpToMaxAndDownToTheFloor) {
    struct Case {
        const char* what;
        int from, to;  // pointer y of the press and of the one drag step
        double value;
        QString text;
    };
    const Case cases[] = {
        {"up 50 pixels", 200, 150, 512, {}},
        {"up 100 pixels", 200, 100, 1024, {}},
        {"further up stays at Max", 500, 100, 1024, {}},
        {"down 100 pixels reaches Min", 100, 200, -1024, {}},
        {"down 101 pixels passes Min", 100, 201, -1034.24, QStringLiteral("-1x")},
        {"down 700 pixels stops at -6500", 100, 800, -6500, QStringLiteral("-6x")},
        {"sideways only: no turn", 100, 100, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RotaryKnobModel m = eqKnob();
        m.press(10, c.from, 1000);
        m.drag(10, c.to);
        EXPECT_NEAR(m.myValue, c.value, 1e-9);
        EXPECT_EQ(m.multiplierText(), c.text);
    }
}

TEST(RotaryKnobLaw, SmallValuesSettleAtZeroAndValueCutsTowardsZero) {
    RotaryKnobModel fine = eqKnob();
    fine.ThrowInPixels = 10000;  // 0.1024 a pixel: single pixels from 0 stay at 0
    fine.press(0, 100, 1000);
    for (int y = 99; y >= 95; --y) fine.drag(0, y);
    EXPECT_EQ(fine.myValue, 0);
    RotaryKnobModel m = eqKnob();
    m.myValue = -10.24;
    EXPECT_EQ(m.value(), -10);
    RotaryKnobModel reversed = eqKnob();
    reversed.ThrowInPixels = -100;  // a negative throw turns the other way
    reversed.press(0, 100, 1000);
    reversed.drag(0, 50);
    EXPECT_NEAR(reversed.myValue, -512, 1e-9);
}

TEST(RotaryKnobLaw, WheelStepsLowerWhenTurnedTowardsTheUser) {
    RotaryKnobModel m = eqKnob();
    m.wheel(3);
    EXPECT_NEAR(m.myValue, -30.72, 1e-9);
    m.wheel(-200);
    EXPECT_EQ(m.myValue, 1024);
    m.wheel(1000);
    EXPECT_EQ(m.myValue, -6500);
}

TEST(RotaryKnobLaw, PressesWithinHalfASecondReset) {
    RotaryKnobModel m = eqKnob();
    m.myValue = 300;
    EXPECT_FALSE(m.press(5, 40, 1000));
    EXPECT_EQ(m.myValue, 300);
    m.myValue = 200;
    EXPECT_TRUE(m.press(5, 90, 1020));  // the double click
    EXPECT_EQ(m.myValue, 0);
    EXPECT_EQ(m.CurMouseY, 40);  // a following drag measures from the first press
    m.myValue = 100;
    EXPECT_TRUE(m.press(5, 90, 1029));  // within 30 ticks of the first press: resets again
    EXPECT_EQ(m.myValue, 0);
    EXPECT_FALSE(m.press(5, 90, 1030));
}

TEST(RotaryKnobLaw, ThePointerCovers270Degrees) {
    struct Case {
        bool zeroNorth;
        double value, degrees;
    };
    const Case cases[] = {{true, -1024, 135}, {true, 0, 270},  {true, 1024, 405},
                          {true, -2048, 0},   {false, 0, 135}, {false, 1024, 270},
                          {false, -1024, 0}};
    for (const Case& c : cases) {
        RotaryKnobModel m = eqKnob();
        m.ZeroNorth = c.zeroNorth;
        m.myValue = c.value;
        EXPECT_NEAR(m.pointerDegrees(), c.degrees, 1e-9) << c.value << " " << c.zeroNorth;
    }
    RotaryKnobModel unscaled;  // Max 0: no step, no text, the pointer straight up
    unscaled.myValue = -5000;
    unscaled.press(0, 0, 1000);
    unscaled.drag(0, 200);
    EXPECT_EQ(unscaled.myValue, -5000);
    EXPECT_EQ(unscaled.pointerDegrees(), 270);
    EXPECT_TRUE(unscaled.multiplierText().isEmpty());
}

TEST(ZuRotaryKnobTest, EveryStepRaisesChangeAndAssigningTakesTheNumberAsItIs) {
    ZuRotaryKnob knob;
    knob.resize(30, 30);
    int changes = 0;
    QObject::connect(&knob, &ZuRotaryKnob::Change, [&] { ++changes; });
    StampedClicks clicks;
    QTest::mousePress(&knob, Qt::LeftButton, {}, QPoint(15, 20));
    for (const QPoint at : {QPoint(15, 10), QPoint(25, 10)}) {  // up 10, then sideways only
        QMouseEvent move(QEvent::MouseMove, at, knob.mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(&knob, &move);
    }
    QTest::mouseRelease(&knob, Qt::LeftButton, {}, QPoint(25, 10));
    EXPECT_EQ(knob.value(), 102);
    EXPECT_EQ(changes, 2);
    knob.updateValue(9000);  // not held to Max, and quiet
    EXPECT_EQ(knob.value(), 9000);
    EXPECT_EQ(changes, 2);
    clicks.clickOn(&knob, Qt::LeftButton, QPoint(15, 20), 0);
    clicks.clickOn(&knob, Qt::LeftButton, QPoint(15, 20), 100);  // made within 30 ticks
    EXPECT_EQ(knob.value(), 0);
    EXPECT_EQ(changes, 3);
}

}  // namespace
