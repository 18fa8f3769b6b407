// The fader: its law (placing the knob from a value, reading the value from the knob, the
// three press modes, drags held at both ends, the wheel), the guarded divisions that keep a
// value out of NaN and inside its range, the automatic-gain mark, and the control itself:
// the cap measured from its icon, a press raising ValueChanged and running a main-loop pass,
// the quiet and the announcing setters, and the wheel.
#include <gtest/gtest.h>

#include <QTest>
#include <QWheelEvent>
#include <climits>

#include "controls/FaderModel.h"
#include "controls/ZuKnob.h"
#include "library/seams/LibraryWindowUi.h"

namespace {

// The 21 x 98 level fader of the mixer: reversed, 0 .. 512, a cap 21 points high.
FaderModel levelFader() {
    FaderModel m;
    m.minimum = 0;
    m.maximum = 512;
    m.reverse = true;
    return m;
}
constexpr FaderGeometry kLevel{true, 77, 21};

TEST(FaderLaw, PlacesAndReadsTheWorkedExample) {
    FaderModel m = levelFader();
    const struct {
        int value, position;
    } placed[] = {{512, 0}, {0, 77}, {10, 75}, {256, 38}, {600, 0}, {-5, 77}};
    for (const auto& c : placed)
        EXPECT_EQ(m.positionFor(m.held(c.value), 77), c.position) << c.value;
    // Reading cuts where placing rounds: the knob at 75 reads 512 - Int(75 x 512 / 77).
    EXPECT_EQ(m.valueAt(75, 77), 14);
    EXPECT_EQ(m.valueAt(0, 77), 512);
    EXPECT_EQ(m.valueAt(77, 77), 0);
}

TEST(FaderLaw, PressesByMode) {
    struct Case {
        const char* what;
        int mode;
        int knobAt;
        int pressAt;
        bool taken;
        int knobAfter;
    };
    const Case cases[] = {
        {"mode 0 off the cap: its centre jumps under the pointer", 0, 40, 10, true, 0},
        {"mode 0 off the cap, lower", 0, 20, 70, true, 60},
        {"mode 0 on the cap: held where pressed", 0, 40, 50, true, 40},
        {"mode 0 on the cap's trailing edge", 0, 40, 61, true, 40},
        {"mode 1 off the cap: ignored", 1, 40, 10, false, 40},
        {"mode 1 on the cap", 1, 40, 45, true, 40},
        {"mode 2 anywhere: the knob stays", 2, 40, 5, true, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FaderModel m = levelFader();
        m.mode = c.mode;
        m.setKnobPosition(c.knobAt);
        EXPECT_EQ(m.press(c.pressAt, kLevel), c.taken);
        EXPECT_EQ(m.knobPosition(), c.knobAfter);
        if (c.taken) {
            EXPECT_EQ(m.value(), m.valueAt(c.knobAfter, 77));
        }
    }
}

TEST(FaderLaw, DragsAreHeldAtBothEndsAndAStillStepSetsNothing) {
    FaderModel m = levelFader();
    m.mode = 2;
    m.setKnobPosition(40);
    ASSERT_TRUE(m.press(50, kLevel));  // grab 10 points into the cap
    EXPECT_TRUE(m.drag(-500, kLevel));
    EXPECT_EQ(m.knobPosition(), 0);
    EXPECT_EQ(m.value(), 512);
    EXPECT_FALSE(m.drag(-400, kLevel));  // still at 0: no new value
    EXPECT_TRUE(m.drag(5000, kLevel));
    EXPECT_EQ(m.knobPosition(), 77);
    EXPECT_EQ(m.value(), 0);
    // Placed elsewhere, pressed and dragged back to the end where the last drag stopped:
    // the value follows the knob there (it never stays at the placed value).
    m.place(256, 77);
    ASSERT_TRUE(m.press(40, kLevel));
    EXPECT_TRUE(m.drag(5000, kLevel));
    EXPECT_EQ(m.knobPosition(), 77);
    EXPECT_EQ(m.value(), 0);
}

// A knob dragged to either end, or placed, in any range gives a value inside the range (the
// minimum when the range is empty or inverted), never a NaN turned into an integer.
TEST(FaderLaw, EveryRangeAndBarKeepsTheValueInsideTheRange) {
    struct Range {
        int minimum, maximum, barLength;
    };
    const Range ranges[] = {
        {0, 512, 77}, {0, 0, 77},       {100, 50, 77},      {0, 512, 0},
        {0, 512, -3}, {8800, 11200, 1}, {-1024, 1024, 100}, {INT_MIN / 2, INT_MAX / 2, 300}};
    for (const Range& r : ranges) {
        for (bool reverse : {false, true}) {
            SCOPED_TRACE(testing::Message() << r.minimum << ".." << r.maximum << " bar "
                                            << r.barLength << (reverse ? " reversed" : ""));
            FaderModel m;
            m.minimum = r.minimum;
            m.maximum = r.maximum;
            m.reverse = reverse;
            m.mode = 0;
            const FaderGeometry g{true, r.barLength, 10};
            const int low = r.minimum, high = std::max(r.minimum, r.maximum);
            for (int at : {INT_MIN / 4, -1, 0, r.barLength, INT_MAX / 4}) {
                m.press(at, g);
                EXPECT_GE(m.value(), low);
                EXPECT_LE(m.value(), high);
                m.drag(at, g);
                EXPECT_GE(m.value(), low);
                EXPECT_LE(m.value(), high);
                EXPECT_GE(m.knobPosition(), 0);
            }
            m.place(double(INT_MAX) * 4, r.barLength);
            EXPECT_EQ(m.value(), high);
            m.place(std::nan(""), r.barLength);
            EXPECT_EQ(m.value(), low);
        }
    }
}

TEST(FaderLaw, WheelSteps) {
    FaderModel m;
    m.minimum = 0;
    m.maximum = 100;
    m.place(50, 80);
    EXPECT_EQ(m.wheelTarget(0, 3, true), 53);    // vertical: deltaY
    EXPECT_EQ(m.wheelTarget(-2, 3, true), 53);   // vertical ignores deltaX
    EXPECT_EQ(m.wheelTarget(-2, 3, false), 48);  // horizontal: deltaX
    EXPECT_EQ(m.wheelTarget(0, 3, false), 53);   // ... or deltaY when deltaX is 0
    m.reverse = true;
    EXPECT_EQ(m.wheelTarget(0, 3, true), 47);
    EXPECT_EQ(m.wheelTarget(0, -500, true), 100);
}

TEST(FaderLaw, TheAutomaticGainMark) {
    // A vertical 21 x 98 fader at double size: s 2, bar 77, the knob at 39, cap 21.
    const faderlaw::AutoGainMark up = faderlaw::autoGainMark(96, 77, 2, 39, 21, 42);
    EXPECT_DOUBLE_EQ(up.top, 78 - 19 + 5);  // reaches up by |L| + 5 from 10 below the edge
    EXPECT_DOUBLE_EQ(up.height, 5 + 19);
    EXPECT_DOUBLE_EQ(up.width, 40);
    const faderlaw::AutoGainMark down = faderlaw::autoGainMark(-96, 77, 2, 39, 21, 42);
    EXPECT_DOUBLE_EQ(down.top, 78 + 21 - 10);
    EXPECT_DOUBLE_EQ(down.height, 19 + 5);
    EXPECT_LT(down.brightness, 170.0 / 255.0);
    // So large that it would pass the top: it stops 5 pixels below it.
    const faderlaw::AutoGainMark clipped = faderlaw::autoGainMark(5000, 77, 2, 10, 21, 42);
    EXPECT_DOUBLE_EQ(clipped.top, 5);
    EXPECT_TRUE(faderlaw::autoGainMark(0, 77, 2, 10, 21, 42).empty());
    EXPECT_TRUE(faderlaw::autoGainMark(96, 0, 2, 10, 21, 42).empty());  // no bar: no mark
}

// Counts the main loop's passes.
class CountingWindow : public LibraryWindowUiDefaults {
  public:
    void mainloop() override { ++passes; }
    int passes = 0;
};

struct KnobFixture : ::testing::Test {
    KnobFixture() { previous = Seam<LibraryWindowUi>::install(&window); }
    ~KnobFixture() override { Seam<LibraryWindowUi>::install(previous); }
    CountingWindow window;
    LibraryWindowUi* previous = nullptr;
};

void drag(QWidget& w, QPoint to) {
    QMouseEvent move(QEvent::MouseMove, to, w.mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(&w, &move);
}

TEST_F(KnobFixture, APressOnTheLevelFaderReadsItsPointAndRunsTheMainLoop) {
    ZuKnob knob;
    knob.resize(21, 98);
    knob.pdf = QStringLiteral("iStop");
    knob.reverse = true;
    knob.setRange(0, 512);
    knob.updateValue(10, true);
    EXPECT_EQ(knob.knobThickness(), 21);
    EXPECT_EQ(knob.barLength(), 77);
    EXPECT_EQ(knob.knobPosition(), 75);
    int changes = 0;
    QObject::connect(&knob, &ZuKnob::ValueChanged, [&] { ++changes; });
    QTest::mousePress(&knob, Qt::LeftButton, {}, QPoint(10, 80));  // on the cap
    EXPECT_EQ(knob.value(), 14);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(window.passes, 1);
    drag(knob, QPoint(10, 70));  // 10 points up, grabbed 5 points into the cap
    EXPECT_EQ(knob.knobPosition(), 65);
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(window.passes, 2);
    drag(knob, QPoint(10, 70));  // a step that does not move: no event, still a pass
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(window.passes, 3);
    drag(knob, QPoint(10, -100));
    EXPECT_EQ(knob.value(), 512);
    EXPECT_EQ(changes, 3);
    QTest::mouseRelease(&knob, Qt::LeftButton, {}, QPoint(10, -100));
}

// An owner that answers the press itself keeps the knob where it stands, through the drag.
TEST_F(KnobFixture, APressTheOwnerTakesMovesNothing) {
    ZuKnob knob;
    knob.resize(21, 98);
    knob.pdf = QStringLiteral("iStop");
    knob.setRange(0, 512);
    knob.updateValue(10, true);
    const int before = knob.knobPosition();
    int changes = 0, asked = 0;
    QObject::connect(&knob, &ZuKnob::ValueChanged, [&] { ++changes; });
    knob.ownerTakesPress = [&](int, int y) {
        ++asked;
        return y < 50;
    };
    QTest::mousePress(&knob, Qt::LeftButton, {}, QPoint(10, 20));
    drag(knob, QPoint(10, 60));
    QTest::mouseRelease(&knob, Qt::LeftButton, {}, QPoint(10, 60));
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(knob.knobPosition(), before);
    EXPECT_EQ(knob.value(), 10);
    QTest::mousePress(&knob, Qt::LeftButton, {}, QPoint(10, 80));  // not taken: it acts
    EXPECT_EQ(changes, 1);
    QTest::mouseRelease(&knob, Qt::LeftButton, {}, QPoint(10, 80));
}

TEST_F(KnobFixture, UpdateValueIsQuietAndTheAssigningFormAlwaysAnnounces) {
    ZuKnob knob;
    knob.resize(24, 124);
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
    knob.setRange(100, 50);  // an inverted range holds the value at its minimum
    knob.setValue(75);
    EXPECT_EQ(knob.value(), 100);
}

TEST_F(KnobFixture, TheWheelGoesToItsOwnerOrStepsOneUnit) {
    auto wheel = [](ZuKnob& knob, int angle, bool inverted = false) {
        QWheelEvent event(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, angle), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, inverted);
        QCoreApplication::sendEvent(&knob, &event);
    };
    ZuKnob alone;
    alone.resize(16, 100);
    alone.setRange(0, 100);
    alone.updateValue(50, false);
    wheel(alone, -120);  // one notch towards the user: 3 steps down the fader
    EXPECT_EQ(alone.value(), 53);
    // The same notch on a desktop that scrolls "naturally" arrives reversed, and marked so.
    wheel(alone, 120, true);
    EXPECT_EQ(alone.value(), 56);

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

// A fader resized by a layout after its owner placed it keeps its knob at its value.
TEST_F(KnobFixture, AResizedFaderPlacesItsKnobAgain) {
    ZuKnob knob;
    knob.resize(21, 98);
    knob.pdf = QStringLiteral("iStop");
    knob.setRange(0, 300);
    knob.reverse = true;
    knob.updateValue(300, true);
    EXPECT_EQ(knob.knobPosition(), 0);
    knob.updateValue(0, true);
    EXPECT_EQ(knob.knobPosition(), 77);
    knob.show();
    knob.resize(21, 198);
    EXPECT_EQ(knob.knobPosition(), 177);
}

}  // namespace
