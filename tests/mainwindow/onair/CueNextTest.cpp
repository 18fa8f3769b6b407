// The cueing step machine on the simulated station: what a finished cue leaves on the idle
// deck, rows that are no tracks, the queue of deferred commands, and the cleanliness test.
#include <gtest/gtest.h>

#include <optional>

#include "OnAirSim.h"

namespace {

using namespace onair;
using onairsim::World;

class Cueing : public ::testing::Test {
  protected:
    World w;
    // Runs the machine until it is idle again (at most `steps` steps of 100 ms).
    void settle(int steps = 20) {
        for (int i = 0; i < steps; ++i) {
            w.clock.advance(6);
            w.cue.tasks(w.now());
            if (w.cueNextStep == 0 && !w.cue.isDirty(w.now())) return;
        }
    }
    void SetUp() override {
        w.addTrack(1, 100, 95);
        w.addTrack(2, 200, 190, /*level*/ 180, /*pitch*/ -3);
        w.tracks[2].cue.cueinTimeSeconds = 1.5;
        w.addTrack(3, 10, 9);
        w.queue.setCueOffset(1);
    }
};

TEST_F(Cueing, FinishedCueLeavesTheRowOpenPausedAtItsCuePointAndSilent) {
    for (auto r : {1, 2}) w.queue.append(r);
    settle();
    EXPECT_EQ(w.right.record, 2);
    EXPECT_EQ(w.players[1].record, 2);
    EXPECT_DOUBLE_EQ(w.players[1].position, 1.5);
    EXPECT_FALSE(w.players[1].playing);
    EXPECT_EQ(w.players[1].volume, 0);
    EXPECT_EQ(w.outvolset[1], 180);
    EXPECT_EQ(w.outvol[1], 180);
    EXPECT_DOUBLE_EQ(w.outpitch[1], 0.97);
    EXPECT_GE(w.right.loopsCleared, 1);
    EXPECT_FALSE(w.cue.isDirty(w.now()));
}

// The global start and end times, and the track's own cue-in, are used only where the track
// then plays something before its segue point comes due.
TEST_F(Cueing, NoStartOrEndTimeLeavesTheTrackNothingToPlay) {
    w.addTrack(4, 10, 9);
    w.tracks[4].cue.cueinTimeSeconds = 20;  // its cue-in lies past its end
    struct Case {
        const char* name;
        std::int64_t row;
        std::optional<double> start, end;
        double cueMark, segueOverride;
    };
    const Case cases[] = {
        {"its own cue-in", 2, {}, {}, 1.5, 0},
        {"a global start before the segue point", 2, 30, {}, 30, 0},
        {"a global start at the segue point", 2, 190, {}, 1.5, 0},
        {"a global start past every track's end", 2, 6039, {}, 1.5, 0},
        {"a global start past a short track's end", 3, 50, {}, 0, 0},
        {"an own cue-in past the end", 4, {}, {}, 0, 0},
        {"a global end after the start", 2, 30, 60, 30, 60},
        {"a global end before the start", 2, 30, 20, 30, 0},
        {"a global end before the own cue-in", 2, {}, 1, 1.5, 0},
        {"a global end on a track started at its beginning", 4, {}, 5, 0, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        w.globalStart = c.start;
        w.globalEnd = c.end;
        w.queue.clear();
        w.queue.setCueOffset(1);
        for (auto r : {std::int64_t{1}, c.row}) w.queue.append(r);
        w.cue.cueNext(true, w.now());
        settle();
        ASSERT_EQ(w.right.record, c.row);
        EXPECT_DOUBLE_EQ(w.right.cueMark, c.cueMark);
        EXPECT_DOUBLE_EQ(w.players[1].position, c.cueMark);
        EXPECT_DOUBLE_EQ(w.right.segueOverride, c.segueOverride);
    }
}

TEST_F(Cueing, RowsThatAreNoTracks) {
    struct Case {
        const char* name;
        std::vector<std::int64_t> rows;
        int cueOffsetAfter;
        std::int64_t deckRecord;
    };
    const Case cases[] = {
        {"end of the queue", {1}, 1, 0},
        {"break row", {1, -1, 2}, 1, -1},
        {"marker row passed over", {1, -3, 2}, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        w.queue.clear();
        w.queue.setCueOffset(1);
        for (auto r : c.rows) w.queue.append(r);
        w.right.record = 77;  // holds something else
        settle();
        EXPECT_EQ(w.queue.cueOffset(), c.cueOffsetAfter);
        EXPECT_EQ(w.right.record, c.deckRecord);
        EXPECT_EQ(w.cueNextStep, 0);
        EXPECT_FALSE(w.cue.isDirty(w.now()));
        if (c.deckRecord <= 0) {
            EXPECT_TRUE(w.right.emptyShown);
            EXPECT_EQ(w.players[1].record, 0);
        }
    }
}

TEST_F(Cueing, QueuedCommandsRunOldestFirstOnceCleanAndStaleSeguesAreDropped) {
    for (auto r : {1, 2}) w.queue.append(r);
    w.cueNextPostAction =
        QStringList{"mixPreview_click-1,TRUE", "segway_click\t5", "nextsong\t3",
                    "play_click\t2",           "segway_click\t0", "playstart_click\t0"};
    settle();
    for (int i = 0; i < 6; ++i) w.cue.tasks(w.now());
    ASSERT_EQ(w.actionsRun.size(), 3u);
    EXPECT_EQ(w.actionsRun[0].kind, CueAction::PlayStart);
    EXPECT_EQ(w.actionsRun[1].kind, CueAction::Segue);  // queued at the present count
    EXPECT_EQ(w.actionsRun[2].kind, CueAction::MixPreview);
    EXPECT_EQ(w.actionsRun[2].index, 1);
    EXPECT_TRUE(w.actionsRun[2].on);
    EXPECT_TRUE(w.cueNextPostAction.isEmpty());
}

TEST_F(Cueing, ParsesActionTexts) {
    const CueAction advance =
        CueNext::parseAction(CueNext::queuedText("NEXTSONGMIXERADVANCE", 2), 2);
    EXPECT_EQ(advance.kind, CueAction::NextSong);
    EXPECT_TRUE(advance.mixerAdvance);
    // Queued before the last transition, or with no count: stale.
    for (const char* text : {"segway_click\t3", "nextsong\t3", "playstart_click\t3",
                             "play_click\t3", "nextsong", "segway_click"})
        EXPECT_EQ(CueNext::parseAction(text, 4).kind, CueAction::None) << text;
    EXPECT_EQ(CueNext::parseAction("mixPreview_click-0,maybe", 0).kind, CueAction::None);
    EXPECT_EQ(CueNext::parseAction("something else", 0).kind, CueAction::None);
}

TEST_F(Cueing, ForcedRecueRedoesTheCueWithoutOpeningTheFileAgain) {
    for (auto r : {1, 2}) w.queue.append(r);
    settle();
    const int opens = w.opens;
    w.outpitch[1] = 1.5;
    w.cue.cueNext(true, w.now());
    EXPECT_EQ(w.cueNextStep, 11);
    settle();
    EXPECT_EQ(w.opens, opens);
    EXPECT_DOUBLE_EQ(w.outpitch[1], 0.97);
}

TEST_F(Cueing, PathChangesMakeTheCueDirtyButLetterCaseDoesNot) {
    for (auto r : {1, 2}) w.queue.append(r);
    settle();
    w.tracks[2].cue.path = "/MUSIC/2.FLAC";
    EXPECT_FALSE(w.cue.isDirty(w.now()));
    w.tracks[2].cue.path = "/moved/2.flac";
    EXPECT_TRUE(w.cue.isDirty(w.now()));
    EXPECT_EQ(w.cueNextStep, 11);  // pushed on at once, past the wait for fades
    EXPECT_TRUE(w.cueNextBypassFadeDelay);
}

// The cued row's file written over in place after its cue: the cue is no longer clean, and
// the row is opened again, cued from what the file now holds while it still opens, and passed
// over, told once, once it no longer does.
TEST_F(Cueing, AFileChangedUnderTheCueIsOpenedAgain) {
    for (auto r : {1, 2, 3}) w.queue.append(r);
    settle();
    ASSERT_EQ(w.right.record, 2);
    EXPECT_FALSE(w.cue.isDirty(w.now())) << "clean while the file is as it was opened";
    for (const bool stillOpens : {true, false}) {
        SCOPED_TRACE(stillOpens);
        const int opens = w.opens;
        w.players[1].changedInPlace = true;
        if (!stillOpens) w.missing = {2};
        EXPECT_TRUE(w.cue.isDirty(w.now()));
        settle();
        EXPECT_GT(w.opens, opens) << "opened again";
        EXPECT_EQ(w.right.record, stillOpens ? 2 : 3);
        EXPECT_EQ(w.reports.size(), stillOpens ? 0 : 1);
        EXPECT_EQ(w.logLines.size(), stillOpens ? 0 : 1);
        EXPECT_FALSE(w.cue.isDirty(w.now()));
    }
}

TEST_F(Cueing, MovingTheCuePositionDuringTheFadeWaitTakesTheNewRow) {
    for (auto r : {1, 2, 3}) w.queue.append(r);
    w.fadenow[4] = 1;  // the deck on air fades: the machine waits at step 12
    w.cue.tasks(w.now());
    w.cue.tasks(w.now());
    ASSERT_EQ(w.cueNextStep, 12);
    w.queue.setCueOffset(2);
    w.cue.tasks(w.now());
    EXPECT_EQ(w.cueNextStep, 11);
    w.fadenow[4] = 0;
    settle();
    EXPECT_EQ(w.right.record, 3);
}

}  // namespace
