// The station plays a queue by itself: segues at each segue point (less the look-ahead),
// missing files passed over and reported, a stalled track skipped, and a dirty cue that
// holds the segue back until the idle deck is ready.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "OnAirSim.h"

namespace {

using onairsim::SimPlayer;
using onairsim::World;

class OnAirScenario : public ::testing::Test {
  protected:
    World w;
    void queueTracks(std::initializer_list<std::int64_t> records) {
        for (auto r : records) w.queue.append(r);
    }
    void start() {
        w.startFirstRow();
        w.run(1.0);  // the cue timer loads the idle deck
    }
};

// An event's insert: the record becomes the next row, and the idle deck is asked to be cued
// again.
void insertNext(World& w, std::int64_t record) {
    std::vector<std::int64_t> records;
    for (const auto& row : w.queue.rows()) records.push_back(row.record);
    records.insert(records.begin() + w.queue.cueOffset(), record);
    const std::vector<QString> texts(records.size());
    w.queue.replaceRows(records, texts, w.queue.cueOffset());
    w.cue.cueNext(true, w.now());
}

TEST_F(OnAirScenario, QueuePlaysEndToEndWithSeguesAtTheSeguePoints) {
    w.addTrack(1, 20, 18);
    w.addTrack(2, 15, 12);
    w.addTrack(3, 30, 25);
    queueTracks({1, 2, 3});
    start();
    w.run(18 + 12 + 30);

    ASSERT_EQ(w.segues.size(), 3u);  // 1 -> 2, 2 -> 3, 3 -> end of the queue
    EXPECT_EQ(w.segues[0].from, 1);
    EXPECT_EQ(w.segues[0].to, 2);
    EXPECT_EQ(w.segues[1].to, 3);
    // Each segue comes on the first tick at which position + look-ahead reaches the segue
    // point: never earlier, and no later than one main-loop period (3 ticks) after it.
    const double segueAt[] = {18, 12};
    for (int i = 0; i < 2; ++i) {
        EXPECT_GE(w.segues[i].outgoingPosition + 0.0666, segueAt[i]) << i;
        EXPECT_LT(w.segues[i].outgoingPosition, segueAt[i] - 0.0666 + 3 / 60.0 + 1e-9) << i;
    }
    EXPECT_FALSE(w.playlistStarted);
    // The outgoing players faded out and were unloaded at full level for their next use.
    EXPECT_EQ(w.fadenow[4], 0);
    EXPECT_EQ(w.players[4].record, 0);
    EXPECT_EQ(w.players[4].volume, 255);
}

TEST_F(OnAirScenario, TrackWithoutSeguePointEndsAtTheEndOfItsFile) {
    w.addTrack(1, 10, 0);
    w.addTrack(2, 10, 9);
    // A segue point of 0 is reached at once; a track whose segue point lies past its end
    // ends with its file.
    w.tracks[1].segue = 50;
    queueTracks({1, 2});
    start();
    w.run(10);
    ASSERT_GE(w.segues.size(), 1u);
    EXPECT_GE(w.segues[0].outgoingPosition + 0.0666, 10.0);
}

TEST_F(OnAirScenario, MissingFilesArePassedOverLoggedAndReportedOnce) {
    w.addTrack(1, 10, 9);
    w.addTrack(2, 10, 9);
    w.addTrack(3, 10, 9);
    w.addTrack(4, 12, 11, /*level*/ 200, /*pitch*/ 2);
    w.tracks[2].cue.volumeLevel = 90;
    w.tracks[2].cue.pitchOffset = -5;
    w.missing = {2, 3};
    queueTracks({1, 2, 3, 4});
    start();
    w.run(1.5);  // each failed row costs a few cue steps of 100 ms

    EXPECT_EQ(w.logLines, (QStringList{"Missing: /music/2.flac", "Missing: /music/3.flac"}));
    EXPECT_EQ(w.reports.size(), 2);
    EXPECT_EQ(w.queue.cueOffset(), 3);  // the two missing rows passed over like played rows
    EXPECT_EQ(w.right.record, 4);
    // The good row after the missing ones opens with its own level and pitch.
    EXPECT_EQ(w.outvolset[1], 200);
    EXPECT_DOUBLE_EQ(w.outpitch[1], 1.02);
    EXPECT_EQ(w.cue.missingCount(), 0);

    w.run(10);
    ASSERT_EQ(w.segues.size(), 1u);
    EXPECT_EQ(w.segues[0].to, 4);
}

// The row after the track on air gives no sound from where it is cued to start (its data
// stops decoding right there): that start is passed over once, not told as a track cut short,
// and the row after it follows at once. A track whose data stops once its sound has begun is
// a track cut short, as before.
TEST_F(OnAirScenario, AStartThatGivesNoSoundIsPassedOverAtOnce) {
    w.addTrack(1, 10, 9);
    w.addTrack(2, 10, 9);
    w.tracks[2].cue.cueinTimeSeconds = 1.5;
    w.addTrack(3, 10, 9);
    w.addTrack(4, 10, 9);
    queueTracks({1, 2, 3, 4});
    start();
    ASSERT_EQ(w.right.record, 2);
    w.players[1].givesNoSound = true;
    w.run(9.5);
    ASSERT_EQ(w.segues.size(), 2u);
    EXPECT_EQ(w.segues[0].to, 2);
    EXPECT_EQ(w.segues[1].to, 3);
    EXPECT_LE(w.segues[1].tick - w.segues[0].tick, 30) << "within half a second";
    EXPECT_EQ(w.soundlessStarts, QStringList{"2"});
    EXPECT_TRUE(w.cutShortReports.isEmpty());

    w.run(2);
    SimPlayer& onAir = w.players[w.current->channel()];
    ASSERT_TRUE(onAir.playing);
    onAir.readStopped = true;
    onAir.duration = onAir.position + 0.5;
    w.run(2);
    EXPECT_EQ(w.soundlessStarts, QStringList{"2"});
    EXPECT_EQ(w.cutShortReports, QStringList{"3"});
    EXPECT_EQ(w.segues.back().to, 4);
}

TEST_F(OnAirScenario, StalledTrackIsReportedAndSkipped) {
    w.addTrack(1, 120, 110);
    w.addTrack(2, 20, 18);
    queueTracks({1, 2});
    start();
    w.run(10);
    w.players[4].frozen = true;  // stops delivering sound 80 s before its end
    w.run(2.0);
    EXPECT_TRUE(w.segues.empty());  // about 2.1 s of standstill first
    w.run(0.5);
    ASSERT_EQ(w.segues.size(), 1u);
    EXPECT_EQ(w.segues[0].to, 2);
    EXPECT_EQ(w.stallReports, QStringList{"1"});
}

TEST_F(OnAirScenario, StallNearTheEndSkipsWithoutReport) {
    w.addTrack(1, 30, 29);
    w.addTrack(2, 20, 18);
    queueTracks({1, 2});
    start();
    w.run(10);
    w.players[4].frozen = true;
    w.run(3);
    EXPECT_EQ(w.segues.size(), 1u);
    EXPECT_TRUE(w.stallReports.isEmpty());
}

TEST_F(OnAirScenario, SegueWaitsForTheIdleDeckToBeCued) {
    w.addTrack(1, 5, 4);
    w.addTrack(2, 10, 9);
    queueTracks({1, 2});
    w.startFirstRow();  // no time for the cue timer: the idle deck is still empty
    w.right.record = 0;
    w.run(4.0 - 0.0666 - 0.2);
    EXPECT_TRUE(w.segues.empty());
    // The segue comes once the cue is clean: the dirty test pushed the machine on itself.
    w.run(1.0);
    ASSERT_EQ(w.segues.size(), 1u);
    EXPECT_EQ(w.segues[0].to, 2);
}

// An event puts a new track next shortly before the segue point: the idle deck is cued with
// it in time, and the segue comes at its point as ever (at the cue timer's pace alone the
// cue takes five of its periods and the segue waited for it). A load that is still running
// at the point holds the segue only until it ends.
TEST_F(OnAirScenario, TrackPutNextJustBeforeTheSeguePointSeguesAtThePoint) {
    struct Case {
        double beforePoint;  // seconds between the insert and the due segue
        int loadingPasses;   // looks at the player before its load ends
        double lateAtMost;   // seconds past the due moment
    } cases[] = {{0.45, 0, 3 / 60.0},
                 {0.2, 0, 3 / 60.0},
                 {0.05, 0, 3 / 60.0},
                 {0.3, 4, 3 / 60.0},
                 // the load ends four looks (about four ticks) after the insert
                 {0.05, 4, 0.15}};
    for (const Case& c : cases) {
        auto station = std::make_unique<World>();
        World& w = *station;
        for (std::int64_t r : {1, 2, 3}) w.addTrack(r, 20, 18);
        for (std::int64_t r : {1, 2}) w.queue.append(r);
        w.startFirstRow();
        w.run(1.0);
        ASSERT_EQ(w.right.record, 2);
        const double due = 18 - 0.0666;
        w.run(due - c.beforePoint - w.players[4].position);
        w.loadPassesOnOpen = c.loadingPasses;
        insertNext(w, 3);
        w.run(1.0);
        ASSERT_EQ(w.segues.size(), 1u) << c.beforePoint;
        EXPECT_EQ(w.segues[0].to, 3) << c.beforePoint;
        EXPECT_GE(w.segues[0].outgoingPosition, due - 1e-9) << c.beforePoint;
        EXPECT_LE(w.segues[0].outgoingPosition, due + c.lateAtMost + 1e-9)
            << c.beforePoint << " " << c.loadingPasses;
    }
}

TEST_F(OnAirScenario, AutomaticModeOffPlaysWithoutSeguesButReadsThePosition) {
    w.addTrack(1, 5, 4);
    w.addTrack(2, 10, 9);
    queueTracks({1, 2});
    w.AutoSegIsOn = false;
    start();
    w.run(6);
    EXPECT_TRUE(w.segues.empty());
    EXPECT_DOUBLE_EQ(w.movieticks, 5.0);
}

}  // namespace
