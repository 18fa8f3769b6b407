// A queue plays on the simulated decks, driven by the tick clock. The test stands in for the
// cueing (the idle deck takes the next row) and the segue trigger (position plus the
// look-ahead reaching the segue point of the deck on air).
#include <cmath>

#include "OnAirFixture.h"

namespace {

constexpr double kLookAhead = 0.0666;
constexpr int kTick = 2;  // 1/60 s ticks per main-loop pass (about 35 ms)

class OnAirScenarioTest : public OnAirFixture {
  protected:
    struct Segue {
        std::int64_t record;  // the record that started
        double dueSeconds;    // where the outgoing track was due to segue
        double atSeconds;     // where it was when the transition ran
    };

    // Starts the first row on the left deck, as the playlist start does.
    void startQueue() {
        decks.current = &left;
        decks.next = &right;
        queue.setCueOffset(1);
        left.load(queue.CuedRecord(0), lengths[queue.CuedRecord(0)]);
        left.play();
        currentPlayingRecord = queue.CuedRecord(0);
    }

    // One main-loop pass: cueing, then the automatic segue test.
    void pass() {
        cueNext();
        if (!AutoSegIsOn || nextSongInProgress || !playlistStarted) return;
        const double position = onAirDeck().position();
        movieticks = position;
        const double due = onAirDeck().lengthSegueTime();
        if (queue.cueCount() > 0 && position + kLookAhead >= due) {
            const std::int64_t next = queue.CuedRecord(1);
            nextsong();
            if (currentPlayingRecord == next) segues.push_back({next, due - kLookAhead, position});
        }
    }

    // Runs passes until the condition holds, for at most the given seconds of tick time.
    void runUntil(const std::function<bool()>& done, double seconds) {
        for (std::int64_t end = clock.now() + std::int64_t(seconds * 60);
             !done() && clock.now() < end;) {
            clock.advance(kTick);
            pass();
        }
    }

    std::vector<Segue> segues;
};

TEST_F(OnAirScenarioTest, AQueuePlaysEndToEndWithSeguesAtTheSeguePoints) {
    const std::vector<std::int64_t> rows{track(10), track(8), track(12), track(5)};
    for (auto r : rows) queue.append(r);
    globalfadein = 0;
    startQueue();

    runUntil([&] { return queue.cueCount() == 0; }, 60);

    ASSERT_EQ(segues.size(), 3u);
    for (size_t i = 0; i < segues.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(segues[i].record, rows[i + 1]);
        // Never early, and late by less than one pass.
        EXPECT_GE(segues[i].atSeconds, segues[i].dueSeconds - 1e-9);
        EXPECT_LT(segues[i].atSeconds - segues[i].dueSeconds, kTick / 60.0 + 1e-9);
    }
    for (auto r : std::vector<std::int64_t>(rows.begin() + 1, rows.end()))
        EXPECT_EQ(db.playcount(r, 0), "1");
    EXPECT_EQ(segueCount, 3);
    EXPECT_EQ(currentPlayingRecord, rows.back());
    EXPECT_EQ(left.dbRecord(), rows.back());
    EXPECT_EQ(right.dbRecord(), 0);  // the queue ran dry: nothing is cued
    EXPECT_FALSE(nextSongInProgress);
    // Each outgoing track fades out on the player it played on.
    EXPECT_EQ(fadenow[4], 1);
    EXPECT_EQ(fadenow[1], 1);
    EXPECT_EQ(fadenow[2], 1);
}

TEST_F(OnAirScenarioTest, ABreakRowStopsTheRunUntilTheNextSegue) {
    const auto a = track(6), b = track(6);
    queue.append(a);
    queue.append(-1);
    queue.append(b);
    startQueue();

    runUntil([&] { return neighbours.breaksBegun > 0; }, 20);
    ASSERT_EQ(neighbours.breaksBegun, 1);
    EXPECT_EQ(queue.CuedRecord(0), -1);
    playlistStarted = false;  // the break stops the playlist
    runUntil([] { return false; }, 10);
    EXPECT_EQ(currentPlayingRecord, a);  // nothing started by itself

    // The operator's Segue goes on with the row after the break.
    playlistStarted = true;
    cueNext();
    nextsong();
    EXPECT_EQ(currentPlayingRecord, b);
    EXPECT_EQ(queue.cueOffset(), 3);
}

TEST_F(OnAirScenarioTest, WithLoopPlaylistTheQueueStartsAgainFromItsFirstRow) {
    const auto a = track(4), b = track(4);
    queue.append(a);
    queue.append(b);
    window.loop = [&] { queue.setCueOffset(0); };
    startQueue();

    runUntil([&] { return segues.size() >= 3; }, 30);
    ASSERT_EQ(segues.size(), 3u);
    EXPECT_EQ(segues[0].record, b);
    EXPECT_EQ(segues[1].record, a);
    EXPECT_EQ(segues[2].record, b);
}

}  // namespace
