// The tick frame: one tick at a time, nothing once quitting, the order of the jobs and their
// pacing by the clock, a segue that ends the tick and cannot start twice, and the failure
// path.
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "core/UiServices.h"
#include "core/encodedecode_errors.h"
#include "mainwindow/onair/MainLoop.h"
#include "platform/Seam.h"
#include "support/ReportedErrors.h"
#include "support/WaitUntil.h"

namespace {

using namespace onair;

struct Host final : MainLoopHostDefaults, SegueSources {
    MainLoop* loop = nullptr;
    std::int64_t now = 1000;
    bool quit = false, dirty = false, throwInFades = false, nestedTickInSegue = false;
    SegueReading reading;
    QStringList calls;
    int segues = 0, fiveSecond = 0, twelfth = 0, displays = 0, midi = 0;
    std::vector<int> tickIns;  // the delays of the single-shot ticks asked for

    bool quitting() override { return quit; }
    void stepFades(std::int64_t, int) override {
        calls << "fades";
        if (throwInFades) throw std::runtime_error("fade");
    }
    SegueReading readDecks() override { return reading; }
    SegueSources& segueSources() override { return *this; }
    bool cueNextIsDirty() override {
        calls << "dirty?";
        return dirty;
    }
    void hurryCue() override { calls << "hurry"; }
    void segway_click() override {
        ++segues;
        calls << "segue";
        if (nestedTickInSegue) loop->tick(now);  // the transition runs ticks of its own
    }
    void tickIn(int ms) override { tickIns.push_back(ms); }
    void perTickDisplay() override { calls << "display"; }
    void ambientAdvance() override { calls << "ambient"; }
    void fiveSecondJob() override { ++fiveSecond; }
    void twelfthSecondJobs() override { ++twelfth; }
    void displayRefresh() override { ++displays; }
    void midiInput() override {
        ++midi;
        calls << "midi";
        loop->tick(now);  // a MIDI command that runs ticks: they may, but not the MIDI step
    }
    std::pair<std::int64_t, std::int64_t> meter() override { return {200, 200}; }
    StallInputs stallFacts() override {
        StallInputs in;
        in.playerPlaying = true;
        return in;
    }
    void reportStall(const StallInputs&) override {}
    void reportCutShort(const SegueReading& r) override { cutShortTold.push_back(r.record); }
    void showLevels(int, int, int, int) override {}
    std::vector<std::int64_t> cutShortTold;
};

class Tick : public ::testing::Test {
  protected:
    bool inProgress = false, segueInProgress = false, nextSong = false, started = true,
         autoSeg = true, split = false, bypass = false;
    double movieticks = 0;
    int cueStep = 0;
    std::int64_t pauseRamp = 0;
    Host host;
    MainLoop loop{MainLoopFlags{inProgress, segueInProgress, nextSong, started, autoSeg, split,
                                movieticks, cueStep, bypass, pauseRamp},
                  host};
    void SetUp() override {
        host.loop = &loop;
        host.reading.position = 10;
        host.reading.duration = 100;
        host.reading.segueTime = 90;
        host.reading.currentPlaying = true;
        host.reading.channel = 4;
    }
    void atSeguePoint() { host.reading.position = 90 - 0.0666; }
};

TEST_F(Tick, RunsTheJobsInOrderAndClearsItsMarkBeforeMidi) {
    loop.tick(host.now);
    EXPECT_EQ(host.calls,
              (QStringList{"fades", "display", "ambient", "midi", "fades", "display", "ambient"}));
    EXPECT_EQ(host.midi, 1);  // the nested tick skipped the MIDI step
    EXPECT_FALSE(inProgress);
    EXPECT_DOUBLE_EQ(movieticks, 10);
}

TEST_F(Tick, ReturnsAtOnceWhileATickRunsOrWhenQuitting) {
    inProgress = true;
    loop.tick(host.now);
    inProgress = false;
    host.quit = true;
    loop.tick(host.now);
    EXPECT_TRUE(host.calls.isEmpty());
}

TEST_F(Tick, SegueAtTheSeguePointEndsTheTick) {
    atSeguePoint();
    loop.tick(host.now);
    EXPECT_EQ(host.segues, 1);
    EXPECT_EQ(host.calls, (QStringList{"fades", "dirty?", "segue"}));
    EXPECT_FALSE(inProgress);
    EXPECT_FALSE(segueInProgress);
}

TEST_F(Tick, NestedTicksDuringTheSegueRunFullyButNeverSegueAgain) {
    atSeguePoint();
    host.nestedTickInSegue = true;
    loop.tick(host.now);
    EXPECT_EQ(host.segues, 1);
    EXPECT_TRUE(host.calls.contains("ambient"));  // the nested tick ran to its end
}

TEST_F(Tick, NoSegueWhileATransitionRunsOrTheCueIsDirty) {
    atSeguePoint();
    nextSong = true;
    loop.tick(host.now);
    EXPECT_FALSE(host.calls.contains("dirty?"));  // not asked during a transition
    nextSong = false;
    host.dirty = true;
    cueStep = 12;
    host.calls.clear();
    loop.tick(host.now += 2);
    EXPECT_EQ(host.segues, 0);
    EXPECT_TRUE(bypass);  // the cue stops waiting for fades
    host.dirty = false;
    loop.tick(host.now += 2);
    EXPECT_EQ(host.segues, 1);
}

TEST_F(Tick, AutomaticModeOffNeverSegues) {
    atSeguePoint();
    autoSeg = false;
    loop.tick(host.now);
    EXPECT_EQ(host.segues, 0);
    EXPECT_DOUBLE_EQ(movieticks, 90 - 0.0666);
}

TEST_F(Tick, ASeguePointBeforeTheNextTickGetsATickAtItsMoment) {
    struct Case {
        const char* name;
        double beforeDue;  // seconds of position left to the due point
        double rate;
        bool autoSeg;
        int expected;  // ms; 0: no tick asked for
    };
    const Case cases[] = {
        {"20 ms ahead", 0.020, 1, true, 20},
        {"a part of a millisecond", 0.0004, 1, true, 1},
        {"more than a tick ahead: the next tick asks", 0.040, 1, true, 0},
        {"at double speed the position gets there in half the time", 0.050, 2, true, 25},
        {"a deck that stands still", 0.020, 0, true, 0},
        {"automatic mode off", 0.020, 1, false, 0},
    };
    for (const Case& c : cases) {
        host.tickIns.clear();
        host.reading.position = 90 - 0.0666 - c.beforeDue;
        host.reading.rate = c.rate;
        autoSeg = c.autoSeg;
        loop.tick(host.now += 2);
        // (The tick the MIDI step runs asks the same.)
        EXPECT_EQ(host.tickIns.empty() ? 0 : host.tickIns.back(), c.expected) << c.name;
        EXPECT_EQ(host.segues, 0) << c.name;
    }
    // The tick at that moment finds the position not there yet (it moves block by block): it
    // looks again in a millisecond.
    autoSeg = true;
    host.tickIns.clear();
    host.reading.position = 90 - 0.0666 - 0.008;
    loop.dueTick(host.now += 2);
    EXPECT_EQ(host.tickIns, (std::vector<int>{1, 1}));
    // A position that never moves (a stopped device) is not looked at for ever.
    for (int i = 0; i < 100; ++i) loop.dueTick(host.now);
    host.tickIns.clear();
    loop.dueTick(host.now);
    EXPECT_TRUE(host.tickIns.empty());
    // At the due point the tick segues itself and asks for nothing.
    host.tickIns.clear();
    atSeguePoint();
    loop.tick(host.now += 2);
    EXPECT_EQ(host.segues, 1);
    EXPECT_TRUE(host.tickIns.empty());
}

TEST_F(Tick, FailureEndsTheTickAndTheNextOneRuns) {
    ReportedErrors reports;
    host.throwInFades = true;
    loop.tick(host.now);
    EXPECT_FALSE(inProgress);
    EXPECT_FALSE(host.calls.contains("ambient"));
    ASSERT_EQ(reports.shown().size(), 1);
    EXPECT_TRUE(reports.lines[0].endsWith("(form1.mainloop)")) << reports.lines[0].toStdString();
    host.throwInFades = false;
    loop.tick(host.now += 2);
    EXPECT_TRUE(host.calls.contains("ambient"));
}

TEST_F(Tick, PacedJobsFollowTheClockNotTheCalls) {
    autoSeg = false;
    for (int i = 0; i < 100; ++i) loop.tick(host.now);  // many calls in one tick of the clock
    EXPECT_EQ(host.fiveSecond, 1);
    EXPECT_EQ(host.twelfth, 1);
    EXPECT_EQ(host.displays, 1);
    for (int i = 0; i < 60; ++i) loop.tick(host.now += 1);  // one second
    EXPECT_EQ(host.twelfth, 11);
    EXPECT_EQ(host.fiveSecond, 1);
    host.now -= 5000;  // the clock restarted: every job is due at once
    loop.tick(host.now);
    EXPECT_EQ(host.fiveSecond, 2);
}

// A track whose file was cut short (its player ends it at 40 s where the file states 100 s,
// its segue point just before) is told when the deck on air has played out, once, in automatic
// mode and without it; played out again after a move back, it is told again. A whole file is
// never told.
TEST_F(Tick, ATrackCutShortIsToldOnceWhenItHasPlayedOut) {
    host.reading.record = 7;
    host.reading.duration = 40;
    host.reading.segueTime = 39.9;
    host.reading.statedWhenCut = 100;
    for (const bool automatic : {true, false}) {
        SCOPED_TRACE(automatic ? "automatic" : "by hand");
        autoSeg = automatic;
        host.cutShortTold.clear();
        for (const double at : {39.0, 39.9 - 0.0666, 40.0, 40.0, 12.0, 40.0}) {
            host.reading.position = at;
            loop.tick(host.now += 2);
        }
        EXPECT_EQ(host.cutShortTold, (std::vector<std::int64_t>{7, 7}));
    }
    host.reading.statedWhenCut = 0;
    host.cutShortTold.clear();
    loop.tick(host.now += 2);
    EXPECT_TRUE(host.cutShortTold.empty());
}

}  // namespace
