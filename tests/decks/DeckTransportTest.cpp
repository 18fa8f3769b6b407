// Play, pause and cue on a player that plays by the tick clock: the buttons, the player, the
// lamps; the deferred start of the idle deck; a start that fails; and the seek inputs.
#include <gtest/gtest.h>

#include <functional>

#include "DeckTestSupport.h"

namespace {

class DeckTransport : public ::testing::Test, protected DeckFixture {
  protected:
    void SetUp() override { left.setDbRecord(library.add(DeckTrack{})); }
    // Lit buttons as "play", "pause", "cue", in that order.
    QStringList lit(Controler& deck) {
        QStringList on;
        if (deck.playbutt->value()) on << QStringLiteral("play");
        if (deck.PauseButt->value()) on << QStringLiteral("pause");
        if (deck.cuebutt->value()) on << QStringLiteral("cue");
        return on;
    }
    TestLibrary library;
    TickPlayer& p = host.left;
};

TEST_F(DeckTransport, PlayPauseAndCueFollowThePlayer) {
    left.CueMark = 30;
    left.play_click();
    EXPECT_TRUE(left.playing);
    EXPECT_TRUE(p.isPlaying());
    EXPECT_EQ(lit(left), QStringList{QStringLiteral("play")});
    clock.advance(60 * 5);
    EXPECT_DOUBLE_EQ(p.GetPosition(), 35);

    left.pause_click();  // pauses where it stands: that is the new cue point
    EXPECT_FALSE(left.playing);
    EXPECT_FALSE(p.isPlaying());
    EXPECT_DOUBLE_EQ(left.CueMark, 35);
    EXPECT_EQ(lit(left), QStringList{QStringLiteral("pause")});
    EXPECT_TRUE(left.updateTimeDisplayCentisecs);

    left.pause_click();  // a second pause plays on from there
    EXPECT_TRUE(left.playing);
    clock.advance(60);
    EXPECT_DOUBLE_EQ(p.GetPosition(), 36);

    left.CueMarkHere();
    left.cuebutt_click();
    EXPECT_FALSE(left.playing);
    EXPECT_DOUBLE_EQ(p.GetPosition(), 36);
    EXPECT_EQ(lit(left), QStringList{QStringLiteral("cue")});

    left.cueplay_click();  // cued: plays
    EXPECT_TRUE(left.playing);
    left.cueplay_click();  // playing: back to the cue point
    EXPECT_FALSE(left.playing);
    EXPECT_DOUBLE_EQ(p.GetPosition(), 36);
    // The current deck's strip and menu follow each state.
    EXPECT_EQ(window.shown, (QStringList{"Pause", "Play", "Pause", "Play", "Pause", "Play"}));
}

TEST_F(DeckTransport, PlayStartsAtTheCueMarkAtTheRateOfTheDeck) {
    window.pitch[4] = 1.05;
    left.CueMark = 12;
    left.play_click();
    EXPECT_EQ(p.calls, (QStringList{"SetPosition(12)", "Play()", "SetRate(1.05)"}));
    clock.advance(60);
    left.play_click();  // again while playing: back to the cue mark, playing on
    EXPECT_DOUBLE_EQ(p.GetPosition(), 12);
    EXPECT_TRUE(p.isPlaying());
    EXPECT_EQ(window.starts, 2);
}

TEST_F(DeckTransport, LampSequences) {
    struct Case {
        Controler* deck;
        void (Controler::*action)();
        bool track;
        QStringList sent;
    };
    const Case cases[] = {
        {&left,
         &Controler::play_click,
         true,
         {"midi LeftCue off", "midi LeftPlayPauseBlink off", "midi LeftPlayPause on", "90 1C 00",
          "90 0C 01", "70 0A 0A", "70 1A 0B"}},
        {&left,
         &Controler::pause_click,
         true,
         {"midi LeftCue off", "midi LeftPlayPause off", "midi LeftPlayPauseBlink on", "90 0C 00",
          "90 1C 01", "70 0A 0A", "70 0A 0B"}},
        {&left,
         &Controler::cuebutt_click,
         true,
         {"midi LeftVUMeter 0", "midi LeftPlayPauseBlink off", "midi LeftPlayPause off",
          "midi LeftCue on", "90 0C 00", "90 0C 01", "70 1A 0A", "70 0A 0B"}},
        {&right,
         &Controler::play_click,
         true,
         {"midi RightCue off", "midi RightPlayPauseBlink off", "midi RightPlayPause on", "90 1B 00",
          "90 0B 01", "70 0B 0A", "70 1B 0B"}},
        {&right,
         &Controler::pause_click,
         true,
         {"midi RightCue off", "midi RightPlayPause off", "midi RightPlayPauseBlink on", "90 0B 00",
          "90 1B 01", "70 0B 0A", "70 0B 0B"}},
        {&right,
         &Controler::cuebutt_click,
         false,
         {"midi RightVUMeter 0", "midi RightPlayPauseBlink off", "midi RightPlayPause off",
          "midi RightCue on", "90 0B 00", "90 0B 01", "70 1B 0A", "70 0B 0B"}},
        {&left,
         &Controler::play_click,
         false,
         {"midi LeftPlayPauseBlink off", "midi LeftPlayPause off", "90 0C 00", "90 0C 01",
          "70 0A 0B"}},
        {&right,
         &Controler::pause_click,
         false,
         {"midi RightPlayPauseBlink off", "midi RightPlayPause off", "90 0B 00", "90 0B 01",
          "70 0B 0B"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(&c - cases);
        c.deck->setDbRecord(c.track ? 1 : 0);
        c.deck->PauseButt->setValue(false);
        controllers.sent.clear();
        (c.deck->*c.action)();
        QStringList lamps = controllers.sent;
        lamps.removeIf([](const QString& s) { return s.startsWith(QStringLiteral("time")); });
        EXPECT_EQ(lamps, c.sent);
    }
}

TEST_F(DeckTransport, ADeckWithoutATrackDarkensAndLeavesThePlayerAlone) {
    left.setDbRecord(0);
    left.playbutt->setValue(true);
    left.PauseButt->setValue(true);
    left.play_click();
    EXPECT_TRUE(lit(left).isEmpty());
    EXPECT_TRUE(p.calls.isEmpty());
    EXPECT_EQ(window.shown, QStringList{"Play"});
    left.cuebutt_click();  // cue still lights and parks the player
    EXPECT_EQ(lit(left), QStringList{"cue"});
    EXPECT_FALSE(p.calls.isEmpty());
}

TEST_F(DeckTransport, TheIdleDeckWaitsForItsCueingWithOnePendingStart) {
    right.setDbRecord(1);
    window.dirty = true;
    right.play_click();
    right.play_click();
    right.play_click();
    EXPECT_EQ(window.postActions, QStringList{"play_click"});
    EXPECT_TRUE(right.playPending());
    EXPECT_FALSE(right.playing);
    EXPECT_TRUE(host.right.calls.isEmpty());

    window.dirty = false;  // the cueing is done and runs its one entry
    window.postActions.removeLast();
    right.play_click();
    EXPECT_TRUE(right.playing);
    EXPECT_FALSE(right.playPending());

    window.dirty = true;  // pressed again while cueing, then the operator cues the deck
    right.play_click();
    right.cuebutt_MouseDown();
    EXPECT_TRUE(window.postActions.isEmpty());
    EXPECT_FALSE(right.playPending());

    window.next = &left;  // the current deck never waits
    right.play_click();
    EXPECT_TRUE(right.playing);
}

// Each of the operator's commands that stop the idle deck cancels a start waiting for its
// cueing, also while the deck holds no track yet: the cueing then leaves it standing.
TEST_F(DeckTransport, TheOperatorsPauseOrCueCancelsTheWaitingStart) {
    struct Case {
        const char* command;
        std::int64_t record;  // the deck's record while the start waits
        std::function<void(Controler&)> act;
    };
    const auto key = [](int code) {
        return [code](Controler& deck) {
            deck.selectionBox_KeyDown(QString(QChar(code)), {});
            deck.selectionBox_KeyUp(QString(QChar(code)));
        };
    };
    const Case cases[] = {
        {"Pause, no track yet", 0, &Controler::pause_click},
        {"Pause", 1, &Controler::pause_click},
        {"the Cue button, no track yet", 0, &Controler::cuebutt_MouseDown},
        {"a controller's cue", 1, &Controler::cueByOperator},
        {"Cue/Play with nothing lit", 0, &Controler::cueplay_click},
        {"the Return key", 1, key(13)},
        {"the / key", 1, key('/')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        right.setDbRecord(c.record);
        right.cuebutt->setValue(false);
        window.dirty = true;
        right.play_click();
        ASSERT_TRUE(right.playPending());
        c.act(right);
        EXPECT_FALSE(right.playPending());
        EXPECT_TRUE(window.postActions.isEmpty());
        EXPECT_FALSE(right.playing);
        window.postActions.clear();
    }
}

// A track started at or past its segue point (a cue memory, a place cued by hand, past a
// longest play) plays on to its end instead of going off again at once; an imposed segue
// point after the start is kept, and so is a voice-over's, which plays on under the next track.
TEST_F(DeckTransport, AStartAtOrPastTheSeguePointPlaysOnToTheEnd) {
    struct Case {
        double override_, cueMark, segueAt;
        std::int64_t fadeOverride = 0;
    };
    const Case cases[] = {{0, 100, 239.9},     {0, 239.9, 300},   {0, 250, 300},
                          {120, 100, 120},     {120, 250, 300},   {120, 120, 300},
                          {-5.1, 10, -5.1, 2}, {-5.1, 10, 300, 3}};
    library.db().segueTime(left.dbRecord(), 0, QStringLiteral("04:00.00"));
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.override_ << " from " << c.cueMark);
        library.db().fadeOverride(left.dbRecord(), 0, c.fadeOverride);
        left.setDbRecord(left.dbRecord());
        left.LengthSegueTimeOverride = c.override_;
        left.CueMark = c.cueMark;
        left.play_click();
        EXPECT_TRUE(left.playing);
        EXPECT_NEAR(left.lengthSegueTime(), c.segueAt, 1e-9);
        left.cuebutt_click();
    }
}

TEST_F(DeckTransport, AStartThatFailsShowsAsFailedNeverAsPlaying) {
    p.refusesToPlay = true;
    left.CueMark = 20;
    left.play_click();  // the engine may still be loading: it has a moment to start
    runEventsUntil([&] { return !left.playing; }, 20000);
    EXPECT_FALSE(left.playing);
    EXPECT_EQ(lit(left), QStringList{"cue"});
    EXPECT_EQ(window.shown.last(), QStringLiteral("Play"));
    EXPECT_EQ(ui.alerts.size(), 1);
    EXPECT_EQ(controllers.sent.mid(controllers.sent.size() - 8, 2),
              (QStringList{"midi LeftVUMeter 0", "midi LeftPlayPauseBlink off"}));

    // A player that starts late (still loading) is not taken for a failure.
    ui.alerts.clear();
    left.play_click();
    p.refusesToPlay = false;
    p.Play();  // its file has loaded
    EXPECT_TRUE(left.playing);
    // The deck looks at the start again 2 s after it, with no sign of its own that it has:
    // this waits past that look (a look that comes later still can only miss a fault).
    runEventsUntil([&] { return false; }, 2500);
    EXPECT_TRUE(left.playing);
    EXPECT_TRUE(ui.alerts.isEmpty());
}

TEST_F(DeckTransport, HeldSeekButtons) {
    // Rewind on a cued deck at 1 s: to 0 at once, never below; parked there on release.
    left.CueMark = 1;
    left.cuebutt_click();
    host.left.SetPosition(1);
    left.REW_MouseDown();
    EXPECT_DOUBLE_EQ(left.CueMark, 0);
    clock.advance(16);
    left.REW_MouseDrag();
    EXPECT_DOUBLE_EQ(left.CueMark, 0);
    left.REW_MouseUp();
    EXPECT_DOUBLE_EQ(p.GetPosition(), 0);
    EXPECT_FALSE(p.isPlaying());

    // Fast forward near the end: length minus the step.
    p.SetPosition(299);
    left.FF_MouseDown();
    EXPECT_DOUBLE_EQ(left.CueMark, 298);
    left.FF_MouseUp();

    // A held step repeats only after more than 15 ticks.
    p.SetPosition(100);
    left.FF_MouseDown();
    clock.advance(15);
    left.FF_MouseDrag();
    EXPECT_DOUBLE_EQ(left.CueMark, 102);
    clock.advance(1);
    left.FF_MouseDrag();
    EXPECT_DOUBLE_EQ(left.CueMark, 104);
    left.FF_MouseUp();
}

TEST_F(DeckTransport, AFineStepOnAPausedDeckStuttersAfterTheRelease) {
    left.CueMark = 50;
    left.play_click();
    left.pause_click();
    const double at = left.CueMark;
    left.Back_MouseDown();
    EXPECT_TRUE(p.isPlaying());  // the new spot sounds while held
    EXPECT_TRUE(left.updateTimeDisplayCentisecs);
    left.Back_MouseUp();
    EXPECT_LT(left.CueMark, at);
    EXPECT_TRUE(left.studder->isActive());
    EXPECT_EQ(left.studder->interval(), 150);
    left.play_click();  // any state button ends the stutter
    EXPECT_FALSE(left.studder->isActive());
}

TEST_F(DeckTransport, WheelOverTheSeekRow) {
    p.SetPosition(100);
    left.CueMark = 100;
    EXPECT_FALSE(left.Event_MouseWheel(170, 170, 3, 0));  // outside: not taken
    EXPECT_DOUBLE_EQ(left.CueMark, 100);
    EXPECT_TRUE(left.Event_MouseWheel(100, 170, 1, -1));  // too small, still taken
    EXPECT_DOUBLE_EQ(left.CueMark, 100);
    EXPECT_TRUE(left.Event_MouseWheel(100, 170, 3, 0));  // 1 s on from the player
    EXPECT_DOUBLE_EQ(left.CueMark, 101);
}

TEST_F(DeckTransport, WheelOverTheWaveform) {
    p.SetPosition(100);
    left.CueMark = 50;
    EXPECT_TRUE(left.CurPos_MouseWheel(0, 0, 0, 1));  // too small: nothing, still taken
    EXPECT_DOUBLE_EQ(left.CueMark, 50);
    left.CurPos_MouseWheel(0, 0, 0, 5);  // back from the cue mark (more on a fifth step)
    EXPECT_GE(50 - left.CueMark, 0.05 - 1e-9);
    EXPECT_LE(50 - left.CueMark, 0.06 + 1e-9);
    // Sideways, coarse steps from the player: on to the right, back to the left.
    p.SetPosition(100);
    left.CurPos_MouseWheel(0, 0, 4, 0);
    EXPECT_NEAR(left.CueMark, 101.32, 1e-9);
    p.SetPosition(100);
    left.CurPos_MouseWheel(0, 0, -4, 0);
    EXPECT_NEAR(left.CueMark, 98.68, 1e-9);
}

TEST_F(DeckTransport, ASeekOnTheWaveformMovesTheCueMarkAndTheControllers) {
    left.setLength(300);
    left.CurPos->setValue(75);  // raises ValueChanged, which the deck handles
    EXPECT_DOUBLE_EQ(left.CueMark, 75);
    EXPECT_DOUBLE_EQ(p.GetPosition(), 75);
    EXPECT_FALSE(p.isPlaying());  // parked: the deck is not playing
}

}  // namespace
