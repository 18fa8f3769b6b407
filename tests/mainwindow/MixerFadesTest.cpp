// The mixer's sweeps on a clock that moves a tick at each pass: how long each lasts and where
// it ends from a table of starts, what stops or cancels them (armed by release, or the
// crossfader moved by something else), a quit
// during one, the fade-and-cut's two stages, the nudges, the Advance command and its prompt,
// and a second sweep refused while one runs.
#include <gtest/gtest.h>

#include "MixerTestSupport.h"
#include "controls/Timer.h"
#include "controls/ZuButton.h"
#include "controls/ZuKnob.h"
#include "mainwindow/mixer/Mixer.h"

namespace {

class MixerFadesTest : public ::testing::Test {
  protected:
    FakeMixerHost host;
    Mixer mixer{host};

    // Runs a fade from a crossfader position with the left or the right deck next; the ticks
    // it took.
    template <class Fade>
    std::int64_t run(double from, bool leftNext, Fade fade) {
        host.mixlevel = from;
        host.next = {leftNext, !leftNext};
        const std::int64_t start = host.now;
        fade();
        return host.now - start;
    }
    int stepsLogged() const {
        return int(host.calls(QStringLiteral("changeVolume\\(.*,4\\)")).size());
    }
    // Inside and outside the fade zone, on the screen.
    QPoint inZone() const { return mixer.mapToGlobal(QPoint(100, 180)); }
    QPoint outOfZone() const { return mixer.mapToGlobal(QPoint(10, 10)); }
};

TEST_F(MixerFadesTest, SlamFadeTimesAndEnds) {
    struct Case {
        double from;
        bool leftNext;
        std::int64_t ticks;
        double end;
    };
    const Case cases[] = {
        {128, false, 180, 256},  // from the centre: segspeed ticks
        {256, true, 180, 0},     // thrown to the centre first
        {100, false, 220, 256},  // 156 units: 219.375 ticks
        {99, false, 180, 256},   // thrown to the centre
        {130, true, 183, 0},     // no throw below 140: 182.8 ticks
        {141, true, 180, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        bool cancelled = true;
        EXPECT_EQ(run(c.from, c.leftNext, [&] { cancelled = mixer.autoslamfade_click(); }),
                  c.ticks);
        EXPECT_FALSE(cancelled);
        EXPECT_EQ(host.mixlevel, c.end);
        EXPECT_EQ(mixer.pan()->value(), int(c.end));
    }
}

TEST_F(MixerFadesTest, NothingToSlamStillStartsTheNextDeck) {
    bool cancelled = true;
    EXPECT_EQ(run(1.0, true, [&] { cancelled = mixer.autoslamfade_click(); }), 0);
    EXPECT_FALSE(cancelled);
    EXPECT_EQ(run(256, false, [&] { cancelled = mixer.autoslamfade_click(); }), 0);
    EXPECT_FALSE(cancelled);
    EXPECT_EQ(stepsLogged(), 0);
    // No queued track: nothing moves, but the next deck was started.
    host.log.clear();
    host.playing = {false, false};
    host.queued = 0;
    EXPECT_FALSE(mixer.autoslamfade_click());
    EXPECT_EQ(host.calls(QStringLiteral("play_click")), QStringList({"play_click(1)"}));
    EXPECT_EQ(host.passes, 0);
}

TEST_F(MixerFadesTest, KeysAndClicksCountOnceSeenUp) {
    struct Case {
        const char* what;
        std::function<void(FakeMixerHost&, int pass)> operate;
        bool cancelled;
        bool midway;
    };
    const QPoint in = inZone(), out = outOfZone();
    const Case cases[] = {
        {"1 held throughout", [](FakeMixerHost& h, int) { h.keys[MixerKey::One] = true; }, false,
         false},
        {"1 again", [](FakeMixerHost& h, int p) { h.keys[MixerKey::One] = p < 10 || p >= 20; },
         false, true},
        {"A pressed", [](FakeMixerHost& h, int p) { h.keys[MixerKey::A] = p >= 20; }, true, true},
        {"mouse held throughout", [](FakeMixerHost& h, int) { h.mouse = true; }, false, false},
        {"a fresh click in the zone",
         [in](FakeMixerHost& h, int p) {
             h.mouse = p < 5 || p >= 10;
             h.at = in;
         },
         true, true},
        {"a fresh click outside",
         [out](FakeMixerHost& h, int p) {
             h.mouse = p < 5 || p >= 10;
             h.at = out;
         },
         false, false},
        {"a quit", [](FakeMixerHost& h, int p) { h.quitAsked = p == 10; }, true, true},
        // The crossfader's wheel, a controller or a transition: the sweep leaves it there.
        {"the crossfader moved meanwhile",
         [](FakeMixerHost& h, int p) {
             if (p == 10) h.mixlevel = 40;
         },
         true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        host.keys.clear();
        host.mouse = false;
        host.log.clear();
        c.operate(host, 0);  // as the sweep starts
        host.onPass = [&] { c.operate(host, host.passes); };
        host.passes = 0;
        bool cancelled = false;
        run(128, false, [&] { cancelled = mixer.autoslamfade_click(); });
        host.onPass = nullptr;
        EXPECT_EQ(cancelled, c.cancelled);
        EXPECT_EQ(host.mixlevel < 256, c.midway) << host.mixlevel;
        EXPECT_TRUE(host.log.contains(QStringLiteral("flush")));
        EXPECT_EQ(host.log.contains(QStringLiteral("quit")), QString(c.what) == "a quit");
    }
}

TEST_F(MixerFadesTest, SlamToggleJumpsToTheOtherEnd) {
    host.mixlevel = 128;
    mixer.autoslamtoggle_click();
    EXPECT_EQ(host.mixlevel, 256);
    host.mixlevel = 129;
    mixer.autoslamtoggle_click();
    EXPECT_EQ(host.mixlevel, 0);
    EXPECT_EQ(host.passes, 0);
}

TEST_F(MixerFadesTest, AutomaticCrossfadeRunsToTheNextDecksEnd) {
    struct Case {
        double from;
        bool leftNext;
        std::int64_t ticks;
        double end;
    };
    const Case cases[] = {{128, false, 180, 256}, {256, true, 360, 0}, {64, false, 270, 256}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        EXPECT_EQ(run(c.from, c.leftNext, [&] { mixer.autocross_click(); }), c.ticks);
        EXPECT_EQ(host.mixlevel, c.end);
    }
    // At the end already: nothing moves, but a stopped next deck was started.
    host.log.clear();
    host.playing = {false, false};
    EXPECT_EQ(run(0, true, [&] { mixer.autocross_click(); }), 0);
    EXPECT_EQ(host.calls(QStringLiteral("play_click\\(0\\)")).size(), 1);
    // Its own key, seen up and pressed again, stops it where it is.
    host.keys[MixerKey::Two] = true;
    host.onPass = [&] { host.keys[MixerKey::Two] = host.passes < 5 || host.passes >= 50; };
    host.passes = 0;
    run(128, false, [&] { mixer.autocross_click(); });
    EXPECT_GT(host.mixlevel, 128);
    EXPECT_LT(host.mixlevel, 256);
}

TEST_F(MixerFadesTest, FadeAndCutSweepsToTheCentreThenCuts) {
    struct Case {
        double from;
        bool leftNext;
        std::int64_t ticks;
        double end;
        const char* icon;
    };
    const Case cases[] = {
        {0, false, 180, 128, "iSlam"},    // the sweep to the centre
        {128, false, 0, 256, "iFadeIn"},  // then the cut
        {128, true, 0, 0, "iFadeIn"},     // left next: 128 < 129 cuts
        {129, true, 2, 128, "iSlam"},     // about 1.4 ticks
        {200, true, 102, 128, "iSlam"},   // 101.25 ticks
        {127, false, 2, 128, "iSlam"},    // 127 is not above 127: a sweep of 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        EXPECT_EQ(run(c.from, c.leftNext, [&] { mixer.autofadecut_click(); }), c.ticks);
        EXPECT_EQ(host.mixlevel, c.end);
        EXPECT_EQ(mixer.autofadecut()->pdf, QString::fromLatin1(c.icon));
    }
    // Stopped by its key, the icon stays and the next use sweeps on from there.
    mixer.autofadecut()->pdf = QStringLiteral("iFadeIn");
    host.keys[MixerKey::Three] = false;
    host.onPass = [&] { host.keys[MixerKey::Three] = host.passes >= 40; };
    host.passes = 0;
    run(0, false, [&] { mixer.autofadecut_click(); });
    host.onPass = nullptr;
    host.keys.clear();
    EXPECT_GT(host.mixlevel, 0);
    EXPECT_LT(host.mixlevel, 128);
    EXPECT_EQ(mixer.autofadecut()->pdf, QStringLiteral("iFadeIn"));
}

TEST_F(MixerFadesTest, NudgesStepWhileTheirKeyIsHeld) {
    host.mixlevel = 128;
    host.keys[MixerKey::Q] = true;
    const int before = stepsLogged();
    mixer.autofadeLeft_click(6);
    EXPECT_EQ(host.mixlevel, 0);
    EXPECT_EQ(stepsLogged() - before, 22);  // the last from 2 to 0, the key still down
    host.keys.clear();
    host.mixlevel = 128;
    mixer.autofadeRight_click(11);  // a short press: one step
    EXPECT_EQ(host.mixlevel, 139);
    host.mixlevel = 250;
    host.keys[MixerKey::W] = true;
    mixer.autofadeRight_click(11);
    EXPECT_EQ(host.mixlevel, 256);
    host.log.clear();
    host.mixlevel = 0;
    mixer.autofadeLeft_click(3);
    EXPECT_EQ(host.log, QStringList({"flush"}));
}

TEST_F(MixerFadesTest, AdvanceSlamsThenMovesOnUnlessCancelled) {
    bool heldDuring = false, disabledDuring = false;
    host.onPass = [&] {
        heldDuring = host.mainloopSegueInProgress;
        disabledDuring = !mixer.advance()->isEnabled();
    };
    run(128, false, [&] { mixer.Advance_Click(); });
    EXPECT_TRUE(heldDuring && disabledDuring);
    EXPECT_EQ(host.calls(QStringLiteral("nextsong")), QStringList({"nextsong(1)"}));
    EXPECT_FALSE(host.mainloopSegueInProgress);
    EXPECT_TRUE(mixer.advance()->isEnabled());
    EXPECT_EQ(host.log.last(), QStringLiteral("flush"));

    host.log.clear();
    host.onPass = [&] { host.keys[MixerKey::A] = host.passes > 3; };
    run(128, false, [&] { mixer.Advance_Click(); });
    EXPECT_TRUE(host.calls(QStringLiteral("nextsong")).isEmpty());
    EXPECT_TRUE(mixer.advance()->isEnabled());
}

TEST_F(MixerFadesTest, AdvancePromptFlashes) {
    mixer.AdvanceFlash_Action();
    EXPECT_TRUE(mixer.advance()->value());
    mixer.AdvanceFlash_Action();
    EXPECT_FALSE(mixer.advance()->value());
}

TEST_F(MixerFadesTest, ASecondSweepIsRefusedWhileOneRuns) {
    int nested = -1;
    host.onPass = [&] {
        if (host.passes != 10) return;
        const int before = host.passes;
        mixer.autocross_click();  // the keyboard's auto-repeat of a held 2
        mixer.autoslamfade_click();
        nested = host.passes - before;
    };
    EXPECT_EQ(run(128, false, [&] { mixer.autocross_click(); }), 180);
    EXPECT_EQ(nested, 0);
    EXPECT_FALSE(mixer.sweeping());
}

}  // namespace
