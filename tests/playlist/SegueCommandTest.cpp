// The segue command's decisions on a fake window: mixer advance, queued segue, start of a
// stopped playlist, the transition with the seg-and-set offer, the repeat guard of the
// operator's Segue and the re-entry guard.
#include <gtest/gtest.h>

#include <QStringList>
#include <functional>
#include <stdexcept>

#include "../core/UiServicesDouble.h"
#include "mainwindow/playlist/SegueCommand.h"

namespace {

// Fields hold the answers the command reads, and the commands it gives the window are appended to
// calls as text. Comparing the whole list therefore checks their order and that nothing extra
// happened. Changes to the action queue are not in calls; they show in queue.
struct FakeSegueWindow final : SeguePorts {
    double mix = 128;
    bool dirty = false;
    bool started = true;
    int count = 4;
    // This clock moves only when a test sets it, so a stamp can be compared exactly.
    std::int64_t now = 1000;
    std::int64_t onAir = 7;
    double position = 83.25;
    // One entry is there from the start, which tells three outcomes apart: untouched leaves it
    // alone, cleared leaves nothing, and a queued segue stands in front of it.
    QStringList queue{QStringLiteral("playstart_click")};
    QStringList calls;
    std::function<void()> duringTransition;

    double mixlevel() override { return mix; }
    bool cueNextIsDirty() override { return dirty; }
    // Insertion at the front puts the newest action at index 0, where the tests look for it.
    void queueAction(const QString& action) override { queue.insert(0, action); }
    void clearQueuedActions() override { queue.clear(); }
    int segueCount() override { return count; }
    bool playlistStarted() override { return started; }
    void nextsong(bool mixerAdvance) override {
        calls << (mixerAdvance ? "nextsong(mixer)" : "nextsong");
        // The hook runs after the call is recorded and before nextsong returns, so a nested press
        // or an exception happens in the middle of the transition.
        if (duringTransition) duringTransition();
    }
    void playstart_click() override { calls << "playstart"; }
    void flushEvents() override { calls << "flush"; }
    std::int64_t ticks() override { return now; }
    std::int64_t currentPlayingRecord() override { return onAir; }
    double movieticks() override { return position; }
    void offerSegueTime(std::int64_t record, double at) override {
        calls << QStringLiteral("offer %1 %2").arg(record).arg(at);
    }
    bool heard = true;
    bool segueWaitsForSound() override {
        // Only a press that has to wait leaves a trace, which keeps the question out of the call
        // lists of ordinary segues.
        if (!heard) calls << "waits";
        return !heard;
    }
};

struct SegueFixture : ::testing::Test {
    UiServicesDouble ui;
    FakeSegueWindow w;
    // The command writes the mark and the stamp through SegueFlags into these two members, where
    // the tests read them. Members are initialised in declaration order, so both flags and w must
    // stay above segue.
    bool setSegFlag = false;
    std::int64_t clickedTicks = 0;
    SegueCommand segue{SegueFlags{setSegFlag, clickedTicks}, w};
};

TEST_F(SegueFixture, PastTwoFiftyTheMixerAdvancesAndTheSegAndSetMarkWaits) {
    w.mix = 250.5;
    setSegFlag = true;
    segue.segway_click();
    EXPECT_EQ(w.calls, QStringList{"nextsong(mixer)"});
    EXPECT_TRUE(setSegFlag);
    // A mixer advance leaves no stamp, so it does not start the repeat guard's interval.
    EXPECT_EQ(clickedTicks, 0);
    // At 250 it is an ordinary segue, and the waiting mark is consumed by it.
    w.mix = 250;
    w.calls.clear();
    segue.segway_click();
    EXPECT_EQ(w.calls, (QStringList{"nextsong", "offer 7 83.25"}));
    EXPECT_FALSE(setSegFlag);
    EXPECT_EQ(clickedTicks, 1000);
}

// Nothing could hear the next track: the whole press waits, before the mixer or the cue is
// asked, with the seg-and-set mark left for it and no stamp for the repeat guard.
TEST_F(SegueFixture, ASegueNothingCouldHearWaitsWholeWithItsSegAndSetMark) {
    w.heard = false;
    setSegFlag = true;
    // With sound, 128 would give an ordinary segue and 255 a mixer advance. Both have to stop at
    // the same check.
    for (double mix : {128.0, 255.0}) {
        w.mix = mix;
        segue.segway_click();
    }
    EXPECT_EQ(w.calls, (QStringList{"waits", "waits"}));
    EXPECT_TRUE(setSegFlag);
    EXPECT_EQ(clickedTicks, 0);
    EXPECT_EQ(w.queue, QStringList{"playstart_click"});
}

TEST_F(SegueFixture, WhileTheIdleDeckIsCuedTheSegueIsQueuedWithItsCountAndNoOffer) {
    w.dirty = true;
    setSegFlag = true;
    segue.segway_click();
    EXPECT_TRUE(w.calls.isEmpty());
    // The text is the command name, a tab and the 4 that segueCount() returned.
    EXPECT_EQ(w.queue.value(0), "segway_click\t4");
    EXPECT_FALSE(setSegFlag);  // the queued segue runs later without a segue time
}

TEST_F(SegueFixture, AStoppedPlaylistStartsAndIsStampedWithoutAnOffer) {
    w.started = false;
    setSegFlag = true;
    segue.segway_click();
    // The fake still has record 7 on air at 83.25, so the offer is missing because the playlist
    // was stopped, not for want of a record or a position.
    EXPECT_EQ(w.calls, QStringList{"playstart"});
    EXPECT_FALSE(setSegFlag);
    EXPECT_EQ(clickedTicks, 1000);
}

TEST_F(SegueFixture, TheSegueTimeIsOfferedOnlyForARecordOnAirAtAPosition) {
    struct Case {
        std::int64_t record;
        double position;
        bool offered;
    };
    // The first case meets both conditions and gives two calls, nextsong and the offer. Record 0
    // or position 0 each leaves nextsong alone.
    for (const Case& c : {Case{7, 83.25, true}, Case{0, 83.25, false}, Case{7, 0, false}}) {
        w.onAir = c.record;
        w.position = c.position;
        w.calls.clear();
        // Each segue consumes the mark, so it has to be set again for every case.
        setSegFlag = true;
        segue.segway_click();
        EXPECT_EQ(w.calls.size(), c.offered ? 2 : 1) << c.record << " at " << c.position;
        EXPECT_EQ(w.calls.value(0), "nextsong");
    }
    // Without the mark nothing is offered.
    w.calls.clear();
    segue.segway_click();
    EXPECT_EQ(w.calls, QStringList{"nextsong"});
}

TEST_F(SegueFixture, TheOperatorsSegueIgnoresARepeatWithinThirtyTicksAndDropsQueuedActions) {
    // The stamp stands for an earlier press. At 1029 the distance is 29 and the press is ignored;
    // at 1030 it is 30 and the press goes through.
    clickedTicks = 1000;
    w.now = 1029;
    segue.segway_clicked();
    EXPECT_EQ(w.calls, QStringList{"flush"}) << "the input behind the press is dropped";
    // An ignored press leaves the queued actions alone; only an accepted one drops them.
    EXPECT_EQ(w.queue, QStringList{"playstart_click"});
    w.calls.clear();
    w.now = 1030;
    segue.segway_clicked();
    EXPECT_EQ(w.calls, QStringList{"nextsong"});
    EXPECT_TRUE(w.queue.isEmpty());
    EXPECT_EQ(clickedTicks, 1030);
    // A clock that went back counts by its distance too.
    w.now = 1001;
    w.calls.clear();
    // The accepted press stamped 1030, so 1001 lies 29 ticks away and is still a repeat.
    segue.segway_clicked();
    EXPECT_EQ(w.calls, QStringList{"flush"});
}

TEST_F(SegueFixture, ANestedSegueDuringTheTransitionHasNoEffect) {
    w.duringTransition = [&] {
        w.duringTransition = nullptr;
        segue.segway_click();
    };
    segue.segway_click();
    // A second entry would mean that the nested press had reached the transition as well.
    EXPECT_EQ(w.calls, QStringList{"nextsong"});
}

TEST_F(SegueFixture, AFailedTransitionIsReportedAndNeverBlocksTheNextSegue) {
    w.duringTransition = [&] {
        w.duringTransition = nullptr;
        throw std::runtime_error("deck gone");
    };
    segue.segway_click();
    letReporterRun();
    // This has to be an ASSERT, because front() on an empty container is undefined.
    ASSERT_FALSE(ui.reports.empty());
    EXPECT_TRUE(ui.reports.front().line.contains("form1.segway_click"));
    w.calls.clear();
    // Reaching nextsong again shows that the re-entry guard was released although the first
    // transition left by an exception.
    segue.segway_click();
    EXPECT_EQ(w.calls, QStringList{"nextsong"});
}

TEST(SegueCommandTexts, TheSegAndSetQuestionShowsBothTimes) {
    // The original time is passed as finished text and shown unchanged. The new one is given in
    // seconds: 83.25 is one minute and 23.25 seconds, hence 01:23.25.
    EXPECT_EQ(SegueCommand::promptText("Song - Band", "03:10.00", 83.25),
              QStringLiteral("Save new segue time for “Song - Band”?\r\rOriginal Time: "
                             "03:10.00\rNew Time: 01:23.25"));
    EXPECT_EQ(SegueCommand::queuedText(12), "segway_click\t12");
}

}  // namespace
