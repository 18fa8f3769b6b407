// The fader: minimum at the leading end unless reversed, the quiet and the announcing value
// setters, a range that moves nothing until the next placing, mode 2 drags by the distance,
// and the wheel either raised to its owner or stepped one unit.
#include <gtest/gtest.h>

#include <QTest>
#include <QWheelEvent>

#include "controls/ZuKnob.h"

namespace {

struct KnobCase {
    const char* what;
    int mode;
    bool reverse;
    QPoint press, release;
    int expected;
};

TEST(ZuKnobTest, PressesAndDragsByModeAndDirection) {
    const KnobCase cases[] = {
        {"absolute press near the top", 0, false, {8, 10}, {8, 10}, 100},
        {"absolute press near the top, reversed", 0, true, {8, 10}, {8, 10}, 900},
        {"mode 2 press keeps the value", 2, false, {8, 10}, {8, 10}, 500},
        {"mode 2 drag down by a tenth of the travel", 2, false, {8, 50}, {8, 59}, 600},
        {"mode 2 drag down, reversed", 2, true, {8, 50}, {8, 59}, 400},
    };
    for (const KnobCase& c : cases) {
        SCOPED_TRACE(c.what);
        ZuKnob knob;
        knob.resize(16, 100);
        knob.setRange(0, 1000);
        knob.mode = c.mode;
        knob.reverse = c.reverse;
        knob.updateValue(500, false);
        QTest::mousePress(&knob, Qt::LeftButton, {}, c.press);
        QMouseEvent move(QEvent::MouseMove, c.release, knob.mapToGlobal(c.release), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&knob, &move);
        QTest::mouseRelease(&knob, Qt::LeftButton, {}, c.release);
        EXPECT_EQ(knob.value(), c.expected);
    }
}

TEST(ZuKnobTest, UpdateValueIsQuietAndTheAssigningFormAlwaysAnnounces) {
    ZuKnob knob;
    int changes = 0;
    QObject::connect(&knob, &ZuKnob::ValueChanged, [&] { ++changes; });
    knob.setRange(8800, 11200);
    EXPECT_EQ(knob.value(), 0);  // the range alone moves nothing
    knob.updateValue(10000, true);
    EXPECT_EQ(changes, 0);
    knob.setValue(10000, true);
    EXPECT_EQ(changes, 1);  // also when nothing moved
    knob.setValue(20000, true);
    EXPECT_EQ(knob.value(), 11200);
}

TEST(ZuKnobTest, TheWheelGoesToItsOwnerOrStepsOneUnit) {
    auto wheel = [](ZuKnob& knob, int angle) {
        QWheelEvent event(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, angle), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&knob, &event);
    };
    ZuKnob alone;
    alone.resize(16, 100);
    alone.setRange(0, 100);
    alone.updateValue(50, false);
    wheel(alone, -120);  // one notch towards the user: 3 steps down the fader
    EXPECT_EQ(alone.value(), 53);

    ZuKnob owned;
    owned.resize(16, 100);
    owned.setRange(0, 100);
    owned.updateValue(50, false);
    int raisedY = 0;
    QObject::connect(&owned, &ZuKnob::MouseWheel, [&](int, int, int, int dy) { raisedY = dy; });
    wheel(owned, -120);
    EXPECT_EQ(raisedY, 3);
    EXPECT_EQ(owned.value(), 50);  // the owner steps it
}

}  // namespace
