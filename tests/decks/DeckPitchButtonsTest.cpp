// The pitch buttons (a step, repeated while held), the return to normal speed by a glide or
// at once, key lock and its lamps, and pitch bends with their hold and return.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QTimer>

#include "DeckTestSupport.h"
#include "decks/DeckInput.h"
#include "support/WindowClockAt.h"

namespace {

class DeckPitchButtons : public ::testing::Test, protected DeckFixture {
  protected:
    DeckPitchButtons() { left.setDbRecord(library.add({})); }
    // Runs the glide to its landing; the ticks it took (0 when it never lands).
    int glideTicks() {
        for (int tick = 1; tick <= 1000; ++tick) {
            left.ControlPitchTimer_Action();
            if (!left.ControlPitchTimer->isActive()) return tick;
        }
        return 0;
    }
    TestLibrary library;
    deckinput::State keys;
    deckinput::ScopedState keysInUse{keys};
    double& pitch = window.pitch[4];
};

TEST_F(DeckPitchButtons, AStepByTheKeysHeldWithinZeroAndTwiceNormalSpeed) {
    struct Case {
        double from;
        int direction;
        bool shift, control;
        double to;
    };
    const Case cases[] = {
        {1.0, +1, false, false, 1.0001},  {1.0, -1, false, false, 0.9999},
        {1.0, +1, true, false, 1.001},    {1.0, +1, false, true, 1.00023},
        {1.0, +1, true, true, 1.001},     {1.9995, +1, true, false, 2.0},
        {0.00005, -1, false, false, 0.0},
    };
    for (const Case& c : cases) {
        pitch = c.from;
        keys.shift = c.shift;
        keys.control = c.control;
        if (c.direction > 0)
            left.pitchup_click();
        else
            left.pitchdown_click();
        EXPECT_NEAR(pitch, c.to, 1e-12) << c.from << " " << c.direction;
        // Released before the next step is due: exactly one step.
        clock.advance(4);
        left.pitchHeld_Action();
        EXPECT_NEAR(pitch, c.to, 1e-12) << c.from << " " << c.direction;
        EXPECT_FALSE(left.pitchStepHeld());
    }
    pitch = 1.0;
    keys = {};
    left.pitchup_click();
    EXPECT_EQ(left.pitchBar->value(), 10001);
    EXPECT_EQ(left.pitchTB->text(), QStringLiteral("0.01%"));
}

TEST_F(DeckPitchButtons, AHeldButtonOrArrowKeyStepsEveryFourTicksUntilReleased) {
    keys.mouseDown = true;
    left.pitchup_click();
    EXPECT_NEAR(pitch, 1.0001, 1e-12);
    clock.advance(3);
    left.pitchHeld_Action();
    EXPECT_NEAR(pitch, 1.0001, 1e-12);
    left.pitchup_click();  // a repeat of the press while it is held adds nothing
    EXPECT_NEAR(pitch, 1.0001, 1e-12);
    clock.advance(1);
    left.pitchHeld_Action();
    EXPECT_NEAR(pitch, 1.0002, 1e-12);
    // The Down Arrow key keeps a step up going as well as the mouse.
    keys.mouseDown = false;
    keys.keyDown = [](int key) { return key == Qt::Key_Down; };
    clock.advance(4);
    left.pitchHeld_Action();
    EXPECT_NEAR(pitch, 1.0003, 1e-12);
    keys.keyDown = nullptr;
    clock.advance(4);
    left.pitchHeld_Action();
    EXPECT_NEAR(pitch, 1.0003, 1e-12);
    EXPECT_FALSE(left.pitchStepHeld());
    // A step down is held by the Left Arrow, not by the Right one.
    keys.keyDown = [](int key) { return key == Qt::Key_Right; };
    left.pitchdown_click();
    clock.advance(4);
    left.pitchHeld_Action();
    EXPECT_NEAR(pitch, 1.0002, 1e-12);
    EXPECT_FALSE(left.pitchStepHeld());
}

TEST_F(DeckPitchButtons, TheReturnGlidesByTheKeysAndLandsExactlyOnNormalSpeed) {
    struct Case {
        double from;
        bool shift, control;
        int ticks;
    };
    const Case cases[] = {
        {1.05, false, false, 22}, {1.05, true, false, 7},  {1.05, false, true, 63},
        {1.05, true, true, 7},    {0.9, false, false, 44},
    };
    for (const Case& c : cases) {
        pitch = c.from;
        keys.shift = c.shift;
        keys.control = c.control;
        left.default_click(false);
        ASSERT_TRUE(left.ControlPitchTimer->isActive());
        EXPECT_EQ(glideTicks(), c.ticks) << c.from << " " << c.shift << c.control;
        EXPECT_EQ(pitch, 1.0);
        EXPECT_EQ(left.pitchBar->value(), 10000);
    }
}

TEST_F(DeckPitchButtons, TheReturnIsAtOnceWithOptionOnASecondPressAndForProtectedTracks) {
    pitch = 1.05;
    keys.option = true;
    left.default_click(false);
    EXPECT_EQ(pitch, 1.0);
    EXPECT_FALSE(left.ControlPitchTimer->isActive());
    keys.option = false;

    pitch = 1.05;
    left.default_click(false);
    left.ControlPitchTimer_Action();
    left.default_click(false);  // the second press while the glide runs
    EXPECT_EQ(pitch, 1.0);

    // A bend's glide goes on toward its own target after the jump.
    left.ControlPitchTimer->stop();
    left.bump_click(true, 0.02);
    left.default_click(false);
    EXPECT_EQ(pitch, 1.0);
    EXPECT_TRUE(left.ControlPitchTimer->isActive());
    glideTicks();
    EXPECT_NEAR(pitch, 1.02, 1e-12);

    const std::int64_t locked = library.add({});
    library.db().filepath(locked, 0, QStringLiteral("/music/protected.m4p"));
    if (library.db().needsASS(locked, 0) == 2) {
        left.setDbRecord(locked);
        pitch = 1.05;
        left.default_click(false);
        EXPECT_EQ(pitch, 1.0);
    }
}

TEST_F(DeckPitchButtons, KeyLockLightsItsButtonAndLampsAndGoesToThePlayer) {
    struct Case {
        Controler* deck;
        TickPlayer* player;
        const char *midiOn, *dacOn, *midiOff, *dacOff;
    };
    const Case cases[] = {
        {&left, &host.left, "midi LeftPitchLock on", "70 1A 01", "midi LeftPitchLock off",
         "70 0A 01"},
        {&right, &host.right, "midi RightPitchLock on", "70 1B 01", "midi RightPitchLock off",
         "70 0B 01"},
    };
    for (const Case& c : cases) {
        controllers.sent.clear();
        c.deck->pitchLockToggle();
        EXPECT_TRUE(c.deck->keyLock());
        EXPECT_TRUE(c.deck->pitchLock->value());
        EXPECT_TRUE(c.player->pitchLocked);
        ASSERT_GE(controllers.sent.size(), 2);
        EXPECT_EQ(controllers.sent[0], QString::fromLatin1(c.midiOn));
        EXPECT_EQ(controllers.sent[1], QString::fromLatin1(c.dacOn));
        controllers.sent.clear();
        c.deck->pitchLockToggle();
        EXPECT_FALSE(c.deck->pitchLock->value());
        EXPECT_FALSE(c.player->pitchLocked);
        ASSERT_GE(controllers.sent.size(), 2);
        EXPECT_EQ(controllers.sent[0], QString::fromLatin1(c.midiOff));
        EXPECT_EQ(controllers.sent[1], QString::fromLatin1(c.dacOff));
    }
}

// ---- Bends ----

TEST_F(DeckPitchButtons, ABendAimsByTheKeysWithinTheLimitsAndGlidesThere) {
    struct Case {
        double from;
        int direction;
        bool shift, control;
        double target, step;
    };
    const Case cases[] = {
        {1.0, +1, false, false, 1.02, 0.0023}, {1.0, -1, false, false, 0.98, 0.0023},
        {1.99, +1, false, false, 2.0, 0.0023}, {0.01, -1, false, false, 0.0, 0.0023},
        {1.0, +1, false, true, 1.01, 0.0008},  {1.0, +1, true, false, 1.04, 0.008},
        {1.0, -1, true, true, 0.98, 0.008},
    };
    for (const Case& c : cases) {
        pitch = c.from;
        keys.shift = c.shift;
        keys.control = c.control;
        if (c.direction > 0)
            left.bump_click(true, 0.02);
        else
            left.dip_click(true, 0.02);
        EXPECT_EQ(left.bendReturnPitch(), c.from);
        left.ControlPitchTimer_Action();
        EXPECT_NEAR(pitch, c.from + c.direction * c.step, 1e-12) << c.from << c.direction;
        glideTicks();
        EXPECT_NEAR(pitch, c.target, 1e-12) << c.from << c.direction;
        // Back to where it was; the bend then counts as over.
        left.bumpDipReturn();
        glideTicks();
        EXPECT_NEAR(pitch, c.from, 1e-12);
        EXPECT_EQ(left.bendReturnPitch(), 0);
    }
}

TEST_F(DeckPitchButtons, WithOptionABendAndItsReturnAreAtOnce) {
    keys.option = true;
    for (int i = 0; i < 3; ++i) left.bump_click(true, 0.02);  // each call pushes further
    EXPECT_NEAR(pitch, 1.06, 1e-12);
    EXPECT_FALSE(left.ControlPitchTimer->isActive());
    left.bumpDipReturn();
    EXPECT_EQ(pitch, 1.0);
    // An instant return keeps the pitch to return to until a glide lands on it.
    EXPECT_EQ(left.bendReturnPitch(), 1.0);
    left.dip_click(true, 0.02);
    EXPECT_NEAR(pitch, 0.98, 1e-12);
    EXPECT_EQ(left.bendReturnPitch(), 1.0);
}

TEST_F(DeckPitchButtons, ABendIsHeldByItsKeyTheMouseOrRecentCallsThenReturns) {
    left.bump_click(false, 0.02);
    ASSERT_TRUE(left.bumpHoldTimer->isActive());
    glideTicks();
    clock.advance(15);
    left.bumpHoldTimer_Action();  // 15 ticks after the call: still held
    EXPECT_TRUE(left.bumpHoldTimer->isActive());
    keys.keyDown = [](int key) { return key == Qt::Key_Down; };
    clock.advance(30);
    left.bumpHoldTimer_Action();
    EXPECT_TRUE(left.bumpHoldTimer->isActive());
    keys.keyDown = [](int key) { return key == Qt::Key_Up; };  // the dip's key
    left.bumpHoldTimer_Action();
    EXPECT_FALSE(left.bumpHoldTimer->isActive());
    glideTicks();
    EXPECT_NEAR(pitch, 1.0, 1e-12);
    EXPECT_EQ(left.bendReturnPitch(), 0);

    keys.keyDown = nullptr;
    keys.mouseDown = true;
    left.dip_click(false, 0.02);
    clock.advance(100);
    left.dipHoldTimer_Action();
    EXPECT_TRUE(left.dipHoldTimer->isActive());
    keys.mouseDown = false;
    clock.set(clock.now() - 500);  // a tick count below the last call's counts as released
    left.dipHoldTimer_Action();
    EXPECT_FALSE(left.dipHoldTimer->isActive());
}

// The end of a held bend discards the input still waiting: the key repeats queued for the
// released arrow key bend no more.
TEST_F(DeckPitchButtons, TheEndOfAHeldBendDropsTheKeyRepeatsMadeBeforeIt) {
    struct Counter final : QObject {
        int keys = 0;
        bool event(QEvent* e) override {
            if (e->type() == QEvent::KeyPress) ++keys;
            return QObject::event(e);
        }
    } box;
    left.bump_click(false, 0.02);
    glideTicks();
    clock.advance(30);
    WindowClockAt windowClock(1000);
    left.bumpHoldTimer_Action();  // the bend's end, at 1000
    // The released bend key's repeats made before it bend nothing; a key made after it acts.
    for (int i = 0; i < 3; ++i)
        keyFromWindowSystem(&box, QEvent::KeyPress, Qt::Key_Down, 990 + i, {}, true);
    EXPECT_EQ(box.keys, 0);
    keyFromWindowSystem(&box, QEvent::KeyPress, Qt::Key_Down, 1010);
    EXPECT_EQ(box.keys, 1);
}

TEST_F(DeckPitchButtons, ABendTheCallerReleasesHasNoHoldAndAReturnWithoutABendDoesNothing) {
    left.bump_click(true, 0.02);
    EXPECT_FALSE(left.bumpHoldTimer->isActive());
    clock.advance(60);
    glideTicks();
    EXPECT_NEAR(pitch, 1.02, 1e-12);  // it stays bent until the caller ends it

    // A controller's bend control at rest, with no bend held: the deck keeps its speed
    // (a return to "no pitch" would stop it on the air).
    window.pitch[1] = 1.05;
    right.bumpDipReturn();
    EXPECT_EQ(window.pitch[1], 1.05);
    EXPECT_FALSE(right.ControlPitchTimer->isActive());
}

}  // namespace
