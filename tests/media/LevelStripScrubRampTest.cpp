// The scrub steps of the strip's tick: a playing deck's rate ramped towards the scrub target
// and back to its pitch, a paused deck driven to the target and parked there muted.
#include <cmath>

#include "media/LevelStripFixture.h"

namespace levelstrip {
namespace {

class ScrubRamp : public LevelStrip {
  protected:
    void SetUp() override {
        LevelStrip::SetUp();
        player.position = 10;
        player.rate = 1;
        strip->lastPos = strip->lP = 10;
    }
    // One tick with the position unchanged (the ramp alone decides the rate).
    void tick(double advanceMicros = 20000) {
        micros += advanceMicros;
        clock.advance(1);
        strip->Update();
    }
};

// A target 0.05 s ahead of a deck at its pitch: the rate jumps there in one step of
// ln(1 + |target|), then, once no input came for 0.1 s, glides back in steps of 0.1 and the
// ramp completes one tick after reaching the pitch.
TEST_F(ScrubRamp, PlayingDeckRateFollowsTheTargetThenGlidesBack) {
    deck.deckPlaying = true;
    strip->Scrub(50);
    ASSERT_TRUE(strip->returnToNorm);
    EXPECT_DOUBLE_EQ(strip->MouseWheelPosition, 10050);
    const double target = 1 + 0.05 * std::log(51.0);  // just under 1.2
    struct Step {
        double advanceMicros, rate;
        bool underway;
    };
    const Step steps[] = {
        {20000, target, true},         // within 0.1 s of the step: the target
        {200000, target - 0.1, true},  // input ended: back by 0.1
        {20000, 1.0, true},            // within 0.02 of the pitch: snapped
        {20000, 1.0, false},           // the tick after: complete
    };
    int i = 0;
    for (const Step& s : steps) {
        tick(s.advanceMicros);
        EXPECT_NEAR(player.rate, s.rate, 1e-9) << "tick " << i;
        EXPECT_EQ(strip->returnToNorm, s.underway) << "tick " << i;
        ++i;
    }
    EXPECT_EQ(player.rates.size(), 4u);
    EXPECT_TRUE(host.s.AutoGainMode) << "automatic gain back on its setting";
    EXPECT_EQ(strip->mpr, 0) << "ready for the next scrub";
    EXPECT_EQ(outvol(), 255) << "full level from rate 1 up";
}

// Volumes scale with the rate while it is below 1: outvol by the fader and automatic gain,
// cuevol by the cue master.
TEST_F(ScrubRamp, SlowRatesLowerTheOutputAndCueVolumes) {
    deck.deckPlaying = true;
    host.s.mastercuevol = 200;
    player.rate = 0.5;
    strip->returnToNorm = true;
    strip->MouseWheelPosition = 10000;  // at the position, input long past: back to 1 by 0.1
    strip->MouseWheelTimestamp = 0;
    tick();
    EXPECT_NEAR(player.rate, 0.6, 1e-9);
    EXPECT_EQ(outvol(), int(255 * 0.6));
    EXPECT_EQ(cuevol(), int(200.0 * 255 / 256 * 0.6));
    EXPECT_GT(host.panClicks, 0);
}

// Backwards needs the ramped rate below -0.1 (-0.4 with pitch lock), forwards again above
// 0.1 (0.4): the dead zone around a standstill sends nothing.
TEST_F(ScrubRamp, DirectionChangesOnlyBeyondTheDeadZone) {
    struct Case {
        bool pitchLocked, reversed;
        double mpr;
        bool applied;
    };
    const Case cases[] = {
        {false, false, -0.05, false}, {false, false, -0.15, true}, {false, true, 0.05, false},
        {false, true, 0.15, true},    {true, false, -0.3, false},  {true, false, -0.45, true},
        {true, true, 0.3, false},     {true, true, 0.45, true},    {false, false, 0.02, true},
    };
    deck.deckPlaying = true;
    for (const Case& c : cases) {
        player.pitchLocked = c.pitchLocked;
        strip->startedToReverseUpdate = c.reversed;
        player.rates.clear();
        // The ramp is held at the case's rate: a scroll gesture in progress with the target
        // right there (d chosen so that the target is the case's rate).
        strip->returnToNorm = true;
        strip->scrollGenstureInProgress = true;
        strip->mpr = c.mpr;
        // target = 1 + d ln(1 + 1000|d|) equal to mpr: solved numerically.
        double lo = -1, hi = 1;
        for (int k = 0; k < 200; ++k) {
            const double d = (lo + hi) / 2;
            (1 + d * std::log(1 + 1000 * std::fabs(d)) < c.mpr ? lo : hi) = d;
        }
        strip->MouseWheelPosition = (10 + lo) * 1000;
        tick();
        EXPECT_EQ(!player.rates.empty(), c.applied)
            << "lock " << c.pitchLocked << " reversed " << c.reversed << " rate " << c.mpr;
        if (c.applied) {
            EXPECT_EQ(strip->startedToReverseUpdate, c.mpr < 0);
        }
    }
}

TEST_F(ScrubRamp, AfterAGestureTheDeckIsNotSlowedBelowItsPitch) {
    deck.deckPlaying = true;
    strip->ScrollWheelStart();
    strip->Scrub(-5);  // a little behind: the target is below 1
    strip->ScrollWheelEnd();
    tick();
    EXPECT_NEAR(player.rate, 1.0, 1e-9) << "held at the pitch, not slowed";
    EXPECT_FALSE(strip->returnToNorm) << "the ramp is complete";
    EXPECT_FALSE(strip->scrollGestureStarted);
}

TEST_F(ScrubRamp, AStoppedDeckEndsTheRampWithoutDrawing) {
    deck.deckPlaying = true;
    strip->Scrub(500);
    deck.deckPlaying = false;
    player.position = 11;
    tick();
    EXPECT_FALSE(strip->returnToNorm);
    EXPECT_TRUE(player.rates.empty());
    EXPECT_EQ(strip->lastDrawTime, 0);
}

// A deck pitched below 1 ends the ramp at that fraction of its level, unless the fader's level
// is handed back as a released drag does.
TEST_F(ScrubRamp, AnEndedRampHandsTheLevelBackToTheFader) {
    deck.deckPlaying = true;
    host.s.outpitch[4] = 0.9;
    player.rate = 0.9;
    strip->returnToNorm = true;
    strip->MouseWheelPosition = 10000;
    tick();
    ASSERT_FALSE(strip->returnToNorm);
    EXPECT_EQ(host.reapplied, std::vector<bool>{true});
}

TEST_F(ScrubRamp, PausedDeckRunsToTheTargetAndParksMuted) {
    player.playingNow = false;
    player.rate = 0;
    strip->Scrub(2000);  // target 12 s
    ASSERT_TRUE(strip->returnToPause);
    tick();
    EXPECT_EQ(player.plays, 1);
    const double r = 2 * std::log(2000.0);
    EXPECT_NEAR(player.rate, r, 1e-9);
    EXPECT_EQ(outvol(), 255) << "full level above rate 1";
    EXPECT_DOUBLE_EQ(deck.cueMark, 10);

    player.position = 11.9995;  // within the arrival window
    tick();
    EXPECT_FALSE(strip->returnToPause);
    EXPECT_DOUBLE_EQ(player.rate, 0.0005) << "parked, barely moving forwards";
    EXPECT_EQ(outvol(), 0);
    EXPECT_EQ(cuevol(), 0);
    EXPECT_DOUBLE_EQ(deck.cueMark, 11.9995);
}

TEST_F(ScrubRamp, PausedDeckTargetPastTheEndIsPulledBack) {
    player.duration = 12;
    strip->Scrub(60000);
    tick();
    EXPECT_DOUBLE_EQ(strip->MouseWheelPosition, 11900);
    player.position = 11.9;
    player.rate = -0.3;
    tick();
    EXPECT_DOUBLE_EQ(player.rate, -0.0005) << "parked in the direction it was moving";
}

// A pitch-locked player standing still: a far target plays at the seek rate, a near one
// (rate raised to 0.05, below 0.45) jumps halfway instead.
TEST_F(ScrubRamp, PitchLockedStandingDeckJumpsWhenTheSeekRateIsLow) {
    player.pitchLocked = true;
    player.playingNow = true;
    player.rate = 0;
    strip->Scrub(200);
    tick();
    EXPECT_NEAR(player.rate, 0.2 * std::log(200.0), 1e-9);

    player.rate = 0;
    player.rates.clear();
    strip->Scrub(-190);  // 0.01 s ahead of the position
    tick();
    EXPECT_TRUE(player.rates.empty());
    ASSERT_EQ(player.seeks.size(), 1u);
    EXPECT_NEAR(player.seeks[0], 10.005, 1e-9);
    EXPECT_EQ(outvol(), int(255 * 0.05));
}

TEST_F(ScrubRamp, PausedDeckGivesUpWhenStandingWithoutInput) {
    player.playingNow = true;
    strip->Scrub(1000);
    player.rate = 0;
    tick(200000);
    EXPECT_FALSE(strip->returnToPause);
    EXPECT_TRUE(player.rates.empty());
}

}  // namespace
}  // namespace levelstrip
