#include <gtest/gtest.h>

#include <QStringList>

#include "mainwindow/onair/StreamWatchdogs.h"

namespace onair {
namespace {

// A stream deck whose position the test moves; every call is written down.
class SimStream final : public StreamDecks {
  public:
    bool stream = true;
    bool playButton = true;
    bool unheard = false;
    double pos = 0;
    QStringList calls, reports;

    bool currentIsStream() override { return stream; }
    bool cannotBeHeard() override { return unheard; }
    void updateStreamMetadata() override { calls << "title"; }
    double position() override { return pos; }
    void setPosition(double seconds) override { pos = seconds; }
    bool currentPlayButtonOn() override { return playButton; }
    QString currentTitle() override { return "Morning Show"; }
    void crossfaderTo(bool streamSide) override { calls << (streamSide ? "xf stream" : "xf idle"); }
    void playIdleDeck() override { calls << "play idle"; }
    void cueIdleDeck() override { calls << "cue idle"; }
    void closeStream() override { calls << "close"; }
    void reopenStream() override { calls << "reopen"; }
    std::pair<std::int64_t, std::int64_t> onAirNow{1, 7};
    std::pair<std::int64_t, std::int64_t> onAir() override { return onAirNow; }
    void report(const QString& line) override { reports << line; }
    void segue() override { calls << "segue"; }
};

TEST(StreamReconnectTest, ASegueInThePauseLeavesTheNewTrackAlone) {
    StreamReconnect watchdog;
    SimStream deck;
    deck.pos = 100;
    for (int check = 0; check < 3; ++check) watchdog.check(deck);
    ASSERT_TRUE(watchdog.reopening());
    deck.onAirNow = {2, 9};  // the covering deck went on air with its track
    deck.calls.clear();
    EXPECT_EQ(watchdog.check(deck), 540);
    EXPECT_FALSE(deck.calls.contains("reopen"));
    EXPECT_EQ(deck.reports.size(), 1) << "only the stall";
    EXPECT_EQ(watchdog.connectTries(), 0);
}

TEST(StreamReconnectTest, ALocalFileResetsTheCountsOnEveryCheck) {
    StreamReconnect watchdog;
    SimStream deck;
    deck.stream = false;
    EXPECT_EQ(watchdog.check(deck), 540);
    EXPECT_TRUE(deck.calls.isEmpty());
}

TEST(StreamReconnectTest, AStalledStreamIsCoveredReopenedWithGrowingPausesThenSkipped) {
    StreamReconnect watchdog;
    SimStream deck;
    deck.pos = 100;
    EXPECT_EQ(watchdog.check(deck), 540);  // advanced from 0: healthy
    EXPECT_EQ(watchdog.check(deck), 540);  // no progress: only counted
    EXPECT_EQ(watchdog.connectTries(), 1);
    EXPECT_TRUE(deck.reports.isEmpty());

    // The second check without progress reports, covers and closes; the reopening comes
    // after its pause, on a later call, never inside this one.
    EXPECT_EQ(watchdog.check(deck), StreamReconnect::kReopenPause);
    EXPECT_EQ(deck.reports, QStringList{"Stream 'Morning Show' stalled at 01:40"});
    EXPECT_EQ(deck.calls.mid(deck.calls.size() - 3),
              (QStringList{"xf idle", "play idle", "close"}));
    std::vector<std::int64_t> pauses;
    for (int attempt = 1; attempt <= 9; ++attempt) {
        pauses.push_back(watchdog.check(deck));  // reopens
        EXPECT_EQ(deck.reports.last(), QStringLiteral("Reconnect attempt #%1").arg(attempt));
        EXPECT_EQ(deck.pos, 0);
        if (attempt < 9) {
            EXPECT_EQ(watchdog.check(deck), StreamReconnect::kReopenPause);
        }
    }
    EXPECT_EQ(pauses.front(), 660);
    EXPECT_EQ(pauses.back(), 1620);
    // The check after the ninth attempt gives up: a report and a segue.
    deck.calls.clear();
    EXPECT_EQ(watchdog.check(deck), 540);
    EXPECT_EQ(deck.reports.last(),
              "Stream Timeout: Failed to reconnect. Continuing with playlist.");
    EXPECT_EQ(deck.calls, (QStringList{"title", "segue"}));
    EXPECT_EQ(watchdog.connectTries(), 0);
}

TEST(StreamReconnectTest, AStreamThatComesBackTakesTheCrossfaderBack) {
    StreamReconnect watchdog;
    SimStream deck;
    deck.pos = 50;
    watchdog.check(deck);
    watchdog.check(deck);  // suspect
    deck.pos = 56.5;       // more than 6 s of progress
    deck.calls.clear();
    watchdog.check(deck);
    EXPECT_EQ(deck.calls, (QStringList{"title", "xf stream", "cue idle"}));
    EXPECT_TRUE(deck.reports.isEmpty());

    // Slow progress (6 s in 9) counts as none; a paused stream is never reconnected.
    deck.pos = 62.5;
    watchdog.check(deck);
    EXPECT_EQ(watchdog.connectTries(), 1);
    deck.playButton = false;
    for (int i = 0; i < 5; ++i) watchdog.check(deck);
    EXPECT_TRUE(deck.reports.isEmpty());
}

// A stream nobody can hear (the sound server is held up) stands for as long as it lasts,
// without a check that counts, covers or reopens; once heard, it is counted from where it
// stood, and a stream that stands then is judged as ever.
TEST(StreamReconnectTest, AStreamNobodyCanHearIsNeitherJudgedNorReopened) {
    StreamReconnect watchdog;
    SimStream deck;
    deck.pos = 100;
    watchdog.check(deck);
    deck.calls.clear();
    deck.unheard = true;
    for (int check = 0; check < 12; ++check) EXPECT_EQ(watchdog.check(deck), 540);
    EXPECT_EQ(watchdog.connectTries(), 0);
    EXPECT_TRUE(deck.calls.isEmpty()) << deck.calls.join(", ").toStdString();
    EXPECT_TRUE(deck.reports.isEmpty());
    deck.unheard = false;
    watchdog.check(deck);
    EXPECT_EQ(watchdog.check(deck), StreamReconnect::kReopenPause);
    EXPECT_EQ(deck.reports.size(), 1);
}

// A check without progress (the stream went on air just before it), then the sound server
// stands still, then the check soon after it takes sound again: the stream plays on.
TEST(StreamReconnectTest, ACheckWithoutProgressBeforeTheOutputStoodStillIsForgotten) {
    StreamReconnect watchdog;
    SimStream deck;
    deck.pos = 100;
    watchdog.check(deck);
    deck.pos = 102;
    watchdog.check(deck);
    ASSERT_EQ(watchdog.connectTries(), 1);
    deck.unheard = true;
    watchdog.check(deck);
    deck.unheard = false;
    deck.pos = 104;
    watchdog.check(deck);
    deck.pos = 112;
    watchdog.check(deck);
    EXPECT_EQ(watchdog.connectTries(), 0);
    EXPECT_FALSE(deck.calls.contains("close")) << deck.calls.join(", ").toStdString();
    EXPECT_TRUE(deck.reports.isEmpty()) << deck.reports.join(", ").toStdString();
}

// ---- Stuck start ----

class SimStuck final : public StuckStartDeck {
  public:
    bool stream = false, unjudged = false, playButton = true;
    double pos = 0, start = 0;
    QStringList calls;
    bool currentIsStream() override { return stream; }
    bool cannotBeJudged() override { return unjudged; }
    double position() override { return pos; }
    double startPoint() override { return start; }
    bool playButtonOn() override { return playButton; }
    void reroute() override { calls << "route"; }
    void reapplyPitch() override { calls << "pitch"; }
    void rereadPosition() override { calls << "position"; }
    void play() override { calls << "play"; }
    void reapplyCrossfader() override { calls << "pan"; }
    void segue() override { calls << "segue"; }
};

TEST(StuckStartTest, AFrozenStartIsNudgedThreeTimesThenSkipped) {
    StuckStart watchdog;
    SimStuck deck;
    deck.pos = 2;
    watchdog.check(true, deck);  // moved from 0
    for (int i = 0; i < 4; ++i) watchdog.check(true, deck);
    EXPECT_EQ(deck.calls, (QStringList{"route", "pitch", "pan", "route", "position", "pan", "route",
                                       "play", "pan", "segue"}));
    EXPECT_EQ(watchdog.connectTries(), 0);
}

TEST(StuckStartTest, WhatIsNotJudged) {
    const struct {
        const char* name;
        bool autoSegue, stream, unjudged, playButton;
        double pos;
    } cases[] = {
        {"automatic segue off", false, false, false, true, 2},
        {"a stream", true, true, false, true, 2},
        {"a looping or loading player", true, false, true, true, 2},
        {"paused", true, false, false, false, 2},
        {"frozen 15 s after the start", true, false, false, true, 15},
    };
    for (const auto& c : cases) {
        StuckStart watchdog;
        SimStuck deck;
        deck.stream = c.stream;
        deck.unjudged = c.unjudged;
        deck.playButton = c.playButton;
        deck.pos = c.pos;
        for (int i = 0; i < 6; ++i) watchdog.check(c.autoSegue, deck);
        EXPECT_TRUE(deck.calls.isEmpty()) << c.name;
    }
}

// ---- Buffering wait ----

class SimBuffering final : public BufferingDeck {
  public:
    std::int64_t cued = 7;
    double pos = 0;
    bool cancel = false;
    bool unheard = false;
    bool ranSinceCancel = true;
    QStringList calls;
    bool inProgress = true;
    std::int64_t cuedRecord() override { return cued; }
    double position() override { return pos; }
    bool cannotBeHeard() override { return unheard; }
    void closeStream() override { calls << "close"; }
    void reopenStream() override { calls << "reopen"; }
    bool cancelPressed() override { return cancel; }
    bool heardSinceCancel() override { return ranSinceCancel; }
    bool serverAnswers = true;
    bool serverTakesSound() override { return serverAnswers; }
    void endWait(bool cancelSheet) override {
        inProgress = false;
        calls << (cancelSheet ? "end cancelled" : "end");
    }
    void callOff() override {
        inProgress = false;
        calls << "called off";
    }
    void nextsong() override { calls << "nextsong"; }
};

TEST(BufferingWaitTest, AStreamThatPlaysAtTheFirstLookSeguesAtOnce) {
    BufferingWait wait;
    SimBuffering deck;
    deck.pos = 1.2;
    wait.look(deck);
    EXPECT_EQ(deck.calls, (QStringList{"end", "nextsong"}));
    EXPECT_FALSE(deck.inProgress);
}

TEST(BufferingWaitTest, AStreamThatNeverPlaysIsReopenedFourTimesThenSeguedTo) {
    BufferingWait wait;
    SimBuffering deck;
    int looks = 0;
    while (deck.inProgress && looks < 200) {
        wait.look(deck);
        ++looks;
    }
    EXPECT_EQ(deck.calls.count("close"), 4);
    EXPECT_EQ(deck.calls.count("reopen"), 4);
    EXPECT_EQ(deck.calls.mid(deck.calls.size() - 2), (QStringList{"end cancelled", "nextsong"}));
    // 46 failed looks and the pauses of four reopenings: about 58 s.
    EXPECT_EQ(looks, 46 + 4 * BufferingWait::kReopenLooks);
    EXPECT_EQ(wait.failCount(), 0);
}

TEST(BufferingWaitTest, CancelSeguesAndAChangedRowDropsTheTransition) {
    BufferingWait wait;
    SimBuffering deck;
    wait.look(deck);
    deck.cancel = true;
    wait.look(deck);
    EXPECT_EQ(deck.calls, (QStringList{"end cancelled", "nextsong"}));

    SimBuffering moved;
    wait.look(moved);  // a new wait takes the cued record anew
    moved.cued = 8;
    wait.look(moved);
    EXPECT_EQ(moved.calls, QStringList{"called off"}) << "no Cancel is left marked";
    EXPECT_FALSE(moved.inProgress);
}

// Cancel pressed as the sound server stops: the stream still seems heard, as the stall is
// told only a while later. Cancel is judged once the server is known to have run after it:
// the stall told then calls the transition off; an answer from the server lets Cancel segue.
TEST(BufferingWaitTest, CancelIsJudgedOnceTheServerIsKnownToHaveRunSinceIt) {
    for (const bool stalled : {true, false}) {
        BufferingWait wait;
        SimBuffering deck;
        wait.look(deck);
        deck.cancel = true;
        deck.ranSinceCancel = false;
        wait.look(deck);
        EXPECT_TRUE(deck.calls.isEmpty()) << deck.calls.join(", ").toStdString();
        EXPECT_TRUE(deck.inProgress);
        (stalled ? deck.unheard : deck.ranSinceCancel) = true;
        wait.look(deck);
        EXPECT_EQ(deck.calls,
                  stalled ? QStringList{"called off"} : QStringList({"end cancelled", "nextsong"}))
            << "stalled " << stalled;
    }
}

// The sound server stops just before the stream plays its second: its position runs on, and
// the stall is not yet told. The stream goes on air only once the server answers; while it
// does not, the stall told then keeps the wait, and no look counts as a failed one.
TEST(BufferingWaitTest, AStreamBufferedInAStallNotYetToldWaitsForTheServer) {
    BufferingWait wait;
    SimBuffering deck;
    wait.look(deck);
    deck.pos = 1.3;
    deck.serverAnswers = false;
    wait.look(deck);
    EXPECT_TRUE(deck.calls.isEmpty()) << deck.calls.join(", ").toStdString();
    EXPECT_TRUE(deck.inProgress);
    deck.unheard = true;  // told by the next look
    for (int look = 0; look < 30; ++look) wait.look(deck);
    EXPECT_TRUE(deck.calls.isEmpty()) << deck.calls.join(", ").toStdString();
    EXPECT_EQ(wait.failCount(), 1);
    deck.unheard = false;
    deck.serverAnswers = true;
    wait.look(deck);
    EXPECT_EQ(deck.calls, (QStringList{"end", "nextsong"}));
}

// A stop by the operator calls the transition off in the middle of a wait, a reopening
// pending: nothing is opened again or segued to later, and the next wait starts afresh with
// its own row and its own count.
TEST(BufferingWaitTest, AStopCallsTheWaitOffAndTheNextOneStartsAfresh) {
    BufferingWait wait;
    SimBuffering deck;
    for (int look = 0; look < 7; ++look) wait.look(deck);
    ASSERT_EQ(deck.calls, QStringList{"close"});
    wait.callOff(deck);
    EXPECT_EQ(deck.calls, (QStringList{"close", "called off"}));
    EXPECT_FALSE(deck.inProgress);

    SimBuffering later;
    later.cued = 9;
    for (int look = 0; look < 6; ++look) wait.look(later);
    EXPECT_TRUE(later.calls.isEmpty()) << later.calls.join(", ").toStdString();
    EXPECT_EQ(wait.failCount(), 6);
    later.pos = 1.5;
    wait.look(later);
    EXPECT_EQ(later.calls, (QStringList{"end", "nextsong"}));
}

// A stream whose start waits for a sound server that answers nothing is waited for: no look
// counts, none closes it; Cancel still ends the wait. Once heard it goes on from where the
// count stood. Cancel meanwhile calls the transition off rather than forcing it through.
TEST(BufferingWaitTest, AStreamNobodyCanHearIsWaitedFor) {
    BufferingWait wait;
    SimBuffering deck;
    for (int look = 0; look < 5; ++look) wait.look(deck);
    deck.unheard = true;
    for (int look = 0; look < 100; ++look) wait.look(deck);
    EXPECT_TRUE(deck.calls.isEmpty()) << deck.calls.join(", ").toStdString();
    EXPECT_EQ(wait.failCount(), 5);
    deck.unheard = false;
    wait.look(deck);
    wait.look(deck);
    EXPECT_EQ(deck.calls, QStringList{"close"}) << "the seventh look closes it";

    SimBuffering cancelled;
    BufferingWait another;
    cancelled.unheard = true;
    cancelled.cancel = true;
    another.look(cancelled);
    EXPECT_EQ(cancelled.calls, QStringList{"called off"});
    EXPECT_FALSE(cancelled.inProgress);
}

}  // namespace
}  // namespace onair
