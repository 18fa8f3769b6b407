// A resume event in front of a long playing track: the track is put back after the
// inserted rows, its cue-in moved 10 s before where it was left, with a 2 s fade-in; once it
// plays, its cue-in, cue mark, play count and the fade-in are put back. Near its end it is
// not interrupted, and a re-inserted row that disappears ends the watch with the cue-in and
// the fade-in restored.
#include <gtest/gtest.h>

#include "EventsSchedulerSupport.h"
#include "library/events/EventFlags.h"

using namespace events;
using eventstest::SchedulerWorld;

namespace {

using Records = std::vector<std::int64_t>;

struct ResumeLeftCase {
    const char* name;
    double left;
    bool interrupts;
};

void resumeRow(SchedulerWorld& world) {
    world.library.categories[QStringLiteral("News")] = {40};
    world.row(QStringLiteral("10:00"), QStringLiteral("Insert Category: News"),
              optionsCell(EventFlag::Resume));
}

// The track on air interrupted at 10:00, the news played and the track cued again: its
// watch, waiting for it to play.
InterruptResume& interruptedAndCuedAgain(SchedulerWorld& world) {
    resumeRow(world);
    world.at(QTime(10, 0, 0));
    InterruptResume& resume = world.scheduler.resume();
    world.playout.list.cueOffset = 2;
    world.decks.idle = 7;
    resume.step();
    return resume;
}

}  // namespace

TEST(InterruptResume, OnlyTracksWithTenMinutesLeftAreInterrupted) {
    const ResumeLeftCase cases[] = {
        {"599 s left", 599, false},
        {"600 s left", 600, true},
    };
    for (const auto& c : cases) {
        SchedulerWorld world;
        world.decks.left = c.left;
        resumeRow(world);
        world.at(QTime(10, 0, 0));
        if (c.interrupts) {
            EXPECT_EQ(world.playout.upcoming(), (Records{40, 7, 8, 9})) << c.name;
            EXPECT_EQ(world.playout.list.rowMeta(3, QStringLiteral("rules")),
                      QStringLiteral("ignore"));
            EXPECT_EQ(world.playout.segues, 1) << c.name;
            EXPECT_TRUE(world.scheduler.resume().watching());
        } else {
            EXPECT_EQ(world.playout.upcoming(), (Records{40, 8, 9})) << c.name;
            EXPECT_EQ(world.playout.segues, 0) << c.name << ": the row waits for the track's end";
            EXPECT_FALSE(world.scheduler.resume().watching());
        }
        EXPECT_FALSE(world.scheduler.guardSet()) << c.name;
    }
}

TEST(InterruptResume, TheTrackResumesBeforeItsPointAndEverythingIsPutBack) {
    SchedulerWorld world;
    world.decks.position = 754.3;
    world.decks.left = 900;
    world.decks.cueMark = 1.5;
    world.decks.cueins[7] = QStringLiteral("00:01.50");
    world.decks.counts[7] = QStringLiteral("5");
    resumeRow(world);
    world.at(QTime(10, 0, 0));
    InterruptResume& resume = world.scheduler.resume();
    EXPECT_EQ(world.decks.cueins[7], QStringLiteral("12:24.30"))
        << "every cue of the track starts it 10 s before its point";

    // The news plays; the track is cued on the idle deck.
    world.playout.list.cueOffset = 2;
    world.decks.idle = 7;
    resume.step();
    EXPECT_DOUBLE_EQ(world.decks.fadeIn, kResumeFadeInTicks);
    EXPECT_EQ(world.decks.counts[7], QStringLiteral("4")) << "one less, for the play to come";

    // It plays, counted once more by the transition, with its fade-in running.
    world.playout.list.cueOffset = 3;
    world.decks.counts[7] = QStringLiteral("5");
    world.decks.fading = true;
    resume.step();
    EXPECT_TRUE(resume.watching());
    world.decks.fading = false;
    resume.step();
    EXPECT_FALSE(resume.watching());
    EXPECT_DOUBLE_EQ(world.decks.fadeIn, 30.0);
    EXPECT_EQ(world.decks.counts[7], QStringLiteral("5"));
    EXPECT_EQ(world.decks.cueins[7], QStringLiteral("00:01.50"));
    EXPECT_DOUBLE_EQ(world.decks.cueMark, 1.5);
}

TEST(InterruptResume, ARemovedResumeRowEndsTheWatchWithTheFadeInBack) {
    SchedulerWorld world;
    InterruptResume& resume = interruptedAndCuedAgain(world);
    ASSERT_DOUBLE_EQ(world.decks.fadeIn, kResumeFadeInTicks);
    world.playout.list.deleteAllRows(false);
    world.playout.setRows(9, {});
    world.decks.idle = 0;
    resume.step();
    EXPECT_FALSE(resume.watching());
    EXPECT_DOUBLE_EQ(world.decks.fadeIn, 30.0);
    EXPECT_EQ(world.decks.cueins[7], QString()) << "the cue-in is put back";
}

// The quit's save sets the watch aside: the save finds the track's own cue-in and fade-in. A
// quit refused takes it up again: the track still resumes where it was, once cued.
TEST(InterruptResume, AWatchSetAsideForASaveIsTakenUpAgain) {
    SchedulerWorld world;
    world.decks.position = 754.3;
    world.decks.left = 900;
    world.decks.cueins[7] = QStringLiteral("00:01.50");
    InterruptResume& resume = interruptedAndCuedAgain(world);
    ASSERT_DOUBLE_EQ(world.decks.fadeIn, kResumeFadeInTicks);

    resume.setAside();
    EXPECT_EQ(world.decks.cueins[7], QStringLiteral("00:01.50"));
    EXPECT_DOUBLE_EQ(world.decks.fadeIn, 30.0);
    resume.takeUp();
    EXPECT_TRUE(resume.watching());
    EXPECT_EQ(world.decks.cueins[7], QStringLiteral("12:24.30"));
    EXPECT_DOUBLE_EQ(world.decks.fadeIn, kResumeFadeInTicks);
    // It then ends as it would have: on air, its fade-in over, everything put back.
    world.playout.list.cueOffset = 3;
    resume.step();
    EXPECT_FALSE(resume.watching());
    EXPECT_EQ(world.decks.cueins[7], QStringLiteral("00:01.50"));
    EXPECT_DOUBLE_EQ(world.decks.fadeIn, 30.0);
}

TEST(InterruptResume, AnInsertedPlaylistInterruptsOnlyALongTrackAndElseThePassGoesOn) {
    const ResumeLeftCase cases[] = {
        {"300 s left", 300, false},
        {"900 s left", 900, true},
    };
    for (const auto& c : cases) {
        SchedulerWorld world;
        world.decks.left = c.left;
        world.library.categories[QStringLiteral("After")] = {99};
        world.row(QStringLiteral("10:00"), QStringLiteral("Insert Playlist: News"),
                  optionsCell(EventFlag::Resume));
        world.row(QStringLiteral("10:00"), QStringLiteral("Insert Category: After"));
        world.at(QTime(10, 0, 0));
        ASSERT_TRUE(world.scheduler.waitingForLoad()) << c.name;
        // The runner placed the playlist's row with the event's meta.
        world.playout.list.insertRow(30, 1, false, QStringLiteral("resumeAfter"), kResumeGlyph);
        world.playout.loadBusy = false;
        const int cuedBefore = world.playout.cueNexts;
        world.at(QTime(10, 0, 1));
        EXPECT_FALSE(world.scheduler.waitingForLoad()) << c.name;
        EXPECT_FALSE(world.scheduler.guardSet()) << c.name;
        EXPECT_EQ(world.scheduler.resume().watching(), c.interrupts) << c.name;
        if (c.interrupts) {
            EXPECT_EQ(world.playout.upcoming(), (Records{30, 7, 8, 9}))
                << "the pass ends: the later row waits";
            EXPECT_EQ(world.playout.segues, 1);
        } else {
            EXPECT_EQ(world.playout.upcoming(), (Records{99, 30, 8, 9}))
                << "the later row of the pass runs";
            EXPECT_GT(world.playout.cueNexts, cuedBefore) << "the inserted rows are cued";
            EXPECT_EQ(world.playout.segues, 0) << "the rows wait for the track's end";
        }
    }
}
