// The segue decision of one tick: the fading-ending test of auto-trimmed tracks, the idle
// deck started by hand, and the stall watch, which judges time and not passes.
#include <gtest/gtest.h>

#include "mainwindow/onair/SegueTrigger.h"

namespace {

using namespace onair;

struct Sources final : SegueSources {
    std::int64_t level = 200;
    StallInputs facts;
    int reports = 0;
    std::pair<std::int64_t, std::int64_t> meter() override { return {level, level}; }
    StallInputs stallFacts() override { return facts; }
    void reportStall(const StallInputs&) override { ++reports; }
    void reportCutShort(const SegueReading&) override {}
    void showLevels(int, int, int, int) override {}
};

TEST(FadingEnding, LevelTests) {
    struct Case {
        const char* name;
        SegueTrigger::Levels levels;
        bool fading;
    };
    // The third level is the medium average and the fourth the fast one, judged here against 150.
    // In the ratio row medium falls 1.5 and fast 10, more than six times as far; with a medium
    // fall of just 1, even a fast fall of 70 does not count. In the quiet row fast lies above the
    // others, so lowness alone decides.
    const Case cases[] = {
        {"steady and loud", {150, 150, 150, 150}, false},
        {"medium fell by more than 7", {150, 150, 142, 150}, true},
        {"medium by 5, fast by 22", {150, 150, 145, 128}, true},
        {"fast fell six times as far as medium", {150, 150, 148.5, 140}, true},
        {"medium drop of 1 is no ratio", {150, 150, 149, 80}, false},
        {"quiet", {50, 50, 50, 59}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SegueTrigger::fadingOrQuiet(c.levels), c.fading) << c.name;
}

TEST(SegueDecision, AutoTrimWaitsPastTheSeguePointForTheLevelToFall) {
    SegueTrigger trigger;
    Sources sources;
    // These facts stay the same for hundreds of ticks, which is a standstill to the stall watch; a
    // player that claims to play is not ended for that alone.
    sources.facts.playerPlaying = true;
    SegueReading r{10, 100, 40, /*autoTrim*/ true, true, 4};
    std::int64_t now = 1000;
    // A new deck's fast average starts from 0 and counts as quiet until it has climbed.
    for (int i = 0; i < 30; ++i) trigger.segueDue(r, now += 3, sources);
    // Past the segue point at 40 but far from the end at 100, so neither place explains the
    // result. Each pass adds 0.05 s and 3 ticks, which agree at 60 ticks a second.
    r.position = 50;
    for (int i = 0; i < 200; ++i) {  // a loud ending: the averages settle high
        r.position += 0.05;
        EXPECT_FALSE(trigger.segueDue(r, now += 3, sources)) << i;
    }
    sources.level = 0;  // the ending fades away
    bool due = false;
    // At most 60 passes, about 3 s: the position gets no further than about 63, so only the fallen
    // level can make the segue due.
    for (int i = 0; i < 60 && !due; ++i) {
        r.position += 0.05;
        due = trigger.segueDue(r, now += 3, sources);
    }
    EXPECT_TRUE(due);
}

TEST(SegueDecision, IdleDeckStartedByHandEndsAtItsOwnSeguePoint) {
    SegueTrigger trigger;
    Sources sources;
    SegueReading r;
    r.nextPlaying = true;
    r.nextSegueTime = 30;
    // With the look-ahead of 0.0666 s, 29.9 reaches only 29.9666, while 29.94 reaches 30.0066 and
    // passes the segue point at 30.
    r.nextPosition = 29.9;
    EXPECT_FALSE(trigger.segueDue(r, 1000, sources));
    r.nextPosition = 29.94;
    EXPECT_TRUE(trigger.segueDue(r, 1003, sources));
}

class Stall : public ::testing::Test {
  protected:
    StallWatch watch;
    StallInputs in;
    void SetUp() override {
        // Far from both the segue point and the end, so neither kind of nearness affects the
        // verdict unless a test moves the position.
        in.position = 42;
        in.duration = 200;
        in.segueTime = 190;
    }
    // Passes at the same position from tick 1000 to `until`, `perTick` passes each tick.
    StallWatch::Verdict frozenUntil(std::int64_t until, int perTick = 1) {
        StallWatch::Verdict last;
        for (std::int64_t t = 1000; t <= until; ++t)
            for (int k = 0; k < perTick; ++k) {
                const auto v = watch.pass(in, t);
                // Stops at the first verdict that segues, so that no later pass replaces it or its
                // report flag.
                if (v.segue) return v;
                last = v;
            }
        return last;
    }
};

TEST_F(Stall, ManyPassesInLittleTimeAreNoStall) {
    EXPECT_FALSE(frozenUntil(1100, 50).segue);  // 5000 passes in under 2 s
}

TEST_F(Stall, StandstillOfOverTwoSecondsIsReportedAndEnds) {
    const auto v = frozenUntil(1000 + StallWatch::kStallTicks + 1);
    EXPECT_TRUE(v.segue);
    EXPECT_TRUE(v.report);
}

TEST_F(Stall, VerdictsByPlayerAndPlace) {
    struct Case {
        const char* name;
        double position, duration, segue;
        bool playing, loading, scripted, outputLost;
        bool segued, reported;
    };
    const Case cases[] = {
        {"within 30 s of the end", 180, 200, 190, false, false, false, false, true, false},
        {"still claims to play", 42, 200, 190, true, false, false, false, false, false},
        {"claims to play, near the segue point", 189, 200, 190, true, false, false, false, true,
         false},
        {"still loading", 42, 200, 190, false, true, false, false, false, false},
        {"at position 0", 0, 200, 190, false, false, false, false, false, false},
        {"scripted player", 42, 200, 190, false, false, true, false, false, false},
        // Its output takes no sound (the sound server held up): it goes on from there later.
        {"output standing still", 42, 200, 190, false, false, false, true, false, false},
        {"output standing still, near the segue point", 189, 200, 190, true, false, false, true,
         false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts again at tick 1000, and several share position 42; a kept watch would
        // carry one case's span into the next.
        watch = StallWatch{};
        in = StallInputs{c.position, c.duration, c.segue, c.loading,
                         c.playing,  c.scripted, 0,       c.outputLost};
        const auto v = frozenUntil(1000 + StallWatch::kStallTicks + 1);
        EXPECT_EQ(v.segue, c.segued);
        EXPECT_EQ(v.report, c.reported);
    }
}

TEST_F(Stall, MovingPositionRestartsTheSpan) {
    frozenUntil(1000 + StallWatch::kStallTicks);
    in.position += 0.01;
    // Counted from tick 1000 the span would now be over the limit; a move of just 0.01 s is enough
    // to begin a new one.
    EXPECT_FALSE(watch.pass(in, 1000 + StallWatch::kStallTicks + 5).segue);
}

TEST(StallReport, FiveLines) {
    const QStringList lines =
        StallWatch::reportLines("Song - Artist", 185.5, 42.25, "/music/song.flac");
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines[0], "Warning: A track stalled or ended prematurely, and may be corrupt:");
    EXPECT_EQ(lines[1], "Track: Song - Artist");
    // 185.5 s is 3 min 5.5 s; only the start is compared, which leaves the rest of the line free.
    EXPECT_TRUE(lines[2].startsWith("Length: 03:05"));
    EXPECT_TRUE(lines[3].startsWith("Stalled At: "));
    EXPECT_EQ(lines[4], "Location: /music/song.flac");
}

TEST(SegueMoment, SecondsUntilThePositionMakesTheSegueDue) {
    struct Case {
        const char* name;
        SegueReading reading;
        double seconds;  // negative: no moment ahead
    };
    auto onAir = [](double position, double segueTime, bool autoTrim, double rate) {
        SegueReading r;
        r.position = position;
        r.duration = 100;
        r.segueTime = segueTime;
        r.autoTrim = autoTrim;
        r.currentPlaying = true;
        r.rate = rate;
        return r;
    };
    SegueReading byHand;  // only the idle deck plays, started by hand
    byHand.nextPlaying = true;
    byHand.nextPosition = 20;
    byHand.nextSegueTime = 30;
    // The nearer of segue point and file end counts, less the look-ahead, and the rest is divided
    // by the rate: at half speed 9.9334 s become 19.8668. A missed point gives the true negative
    // distance, whereas -1 stands for nothing moving, which also covers a rate of 0.
    const Case cases[] = {
        {"the segue point less the look-ahead", onAir(80, 90, false, 1), 10 - 0.0666},
        {"past it", onAir(95, 90, false, 1), -5.0666},
        {"the end of the file comes first", onAir(80, 120, false, 1), 20 - 0.0666},
        {"auto-trim: only the end of the file", onAir(80, 90, true, 1), 20 - 0.0666},
        {"half speed", onAir(80, 90, false, 0.5), 2 * (10 - 0.0666)},
        {"stands still", onAir(80, 90, false, 0), -1},
        {"the idle deck's own segue point", byHand, 10 - 0.0666},
        {"nothing plays", SegueReading{}, -1},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(SegueTrigger::secondsUntilDue(c.reading), c.seconds, 1e-9) << c.name;
}

}  // namespace
