// Insert Break rows: a break with the event's trigger code, or a plain break, put behind the
// waiting priority rows; an interrupting break segues at once; a break never starts a
// stopped playlist.
#include <gtest/gtest.h>

#include "EventsSchedulerSupport.h"
#include "library/events/EventFlags.h"

using namespace events;
using eventstest::SchedulerWorld;

TEST(EventBreakAction, ASerialBreakCarriesItsCodeAndAPlainBreakNone) {
    SchedulerWorld world;
    world.row(QStringLiteral("10:00"),
              QStringLiteral("Insert Break Serial: [K430000S300D2.5Mic] (GO) {NEXT} (OK)"),
              optionsCell(EventFlag::Priority));
    world.row(QStringLiteral("10:00"), QStringLiteral("Insert Break"));
    world.at(QTime(10, 0, 0));
    EXPECT_EQ(world.playout.upcoming(), (std::vector<std::int64_t>{-1, -1, 8, 9}));
    EXPECT_EQ(world.playout.list.rowMeta(2, QStringLiteral("serialtrigger")),
              QStringLiteral("[K430000S300D2.5Mic] (GO) {NEXT} (OK)"));
    EXPECT_EQ(world.playout.list.rowMeta(2, QStringLiteral("priority")), kPriorityGlyph);
    EXPECT_EQ(world.playout.list.rowMeta(3, QStringLiteral("serialtrigger")), QString());
    EXPECT_GE(world.playout.cueNexts, 1);
}

TEST(EventBreakAction, AnInterruptingBreakGoesNextAndSegues) {
    SchedulerWorld world;
    world.row(QStringLiteral("10:00"), QStringLiteral("Insert Break Serial: [A430000S0] (a) {b}"),
              optionsCell(EventFlag::Interrupt));
    world.at(QTime(10, 0, 0));
    EXPECT_EQ(world.playout.upcoming(), (std::vector<std::int64_t>{-1, 8, 9}));
    EXPECT_EQ(world.playout.segues, 1);
    EXPECT_EQ(world.playout.list.CuedRecord(0), 7) << "the playing row stays";
}

TEST(EventBreakAction, AnInterruptingBreakStaysBehindThePriorityRowsAndSeguesAtOnce) {
    SchedulerWorld world;
    world.playout.list.setRowMeta(2, QStringLiteral("priority"), kPriorityGlyph);
    world.playout.list.setRowMeta(3, QStringLiteral("priority"), kPriorityGlyph);
    world.row(QStringLiteral("10:00"), QStringLiteral("Insert Break"),
              optionsCell(EventFlag::Interrupt));
    world.row(QStringLiteral("10:00"), QStringLiteral("Insert Break"),
              optionsCell(EventFlag::Resume));
    world.at(QTime(10, 0, 0));
    // Both behind every waiting priority row (the later one in front of the earlier).
    EXPECT_EQ(world.playout.upcoming(), (std::vector<std::int64_t>{8, 9, -1, -1}));
    EXPECT_EQ(world.playout.segues, 1) << "only the hand segues; the resume glyph does not";
    EXPECT_EQ(world.playout.list.rowMeta(4, QStringLiteral("resumeAfter")), kResumeGlyph);
    EXPECT_GE(world.playout.scrolls, 2);
}

TEST(EventBreakAction, ABreakNeverStartsAStoppedPlaylist) {
    SchedulerWorld world;
    world.playout.stopped = true;
    world.row(QStringLiteral("10:00"), QStringLiteral("Insert Break"));
    world.at(QTime(10, 0, 0));
    EXPECT_EQ(world.playout.upcoming(), (std::vector<std::int64_t>{-1, 8, 9}));
    EXPECT_EQ(world.playout.starts, 0);
    EXPECT_EQ(world.playout.rulesChecks, 0);
    EXPECT_EQ(world.playout.cueNexts, 1) << "the idle deck is re-cued after the pass";
}

// Next to the cue point, with the idle deck's track heard, the window's insertion would ask
// whether to displace it: the pass leaves the break to a free moment and cues nothing. Then
// the break goes in with its flag and is followed by its re-cue (and an interrupting event's
// segue), or, the track kept, leaves the list, its meta and the idle deck as they were.
TEST(EventBreakAction, ABreakThatWouldAskGoesInAtAFreeMomentAndAKeptTrackStaysAsItWas) {
    struct Case {
        const char* what;
        EventFlag flag;
        bool keep;
        std::vector<std::int64_t> upcoming;
        int cueNexts, segues;
    };
    const Case cases[] = {
        {"kept", EventFlag::Priority, true, {8, 9}, 0, 0},
        {"replaced", EventFlag::Priority, false, {-1, 8, 9}, 1, 0},
        {"replaced, interrupting", EventFlag::Interrupt, false, {-1, 8, 9}, 1, 1},
        {"kept, interrupting", EventFlag::Interrupt, true, {8, 9}, 0, 0},
    };
    for (const Case& c : cases) {
        SchedulerWorld world;
        world.playout.edits.heard = true;
        world.playout.edits.keepCued = c.keep;
        world.row(QStringLiteral("10:00"), QStringLiteral("Insert Break"), optionsCell(c.flag));
        world.at(QTime(10, 0, 0));
        EXPECT_EQ(world.playout.edits.replaceAsks, 0) << c.what << ": asked inside the pass";
        EXPECT_EQ(world.playout.upcoming(), (std::vector<std::int64_t>{8, 9})) << c.what;
        EXPECT_EQ(world.playout.cueNexts, 0) << c.what << ": the heard track cued again";
        ASSERT_EQ(world.playout.later.size(), 1u) << c.what;

        world.playout.runLater();
        EXPECT_EQ(world.playout.edits.replaceAsks, 1) << c.what;
        EXPECT_EQ(world.playout.upcoming(), c.upcoming) << c.what;
        EXPECT_EQ(world.playout.list.rowMeta(2, QStringLiteral("priority")),
                  c.flag == EventFlag::Priority && !c.keep ? kPriorityGlyph : QString())
            << c.what;
        EXPECT_EQ(world.playout.cueNexts, c.cueNexts) << c.what;
        EXPECT_EQ(world.playout.segues, c.segues) << c.what;
    }
}

// Behind a waiting priority row the insertion asks nothing: the break goes in within the pass.
TEST(EventBreakAction, ABreakBehindAPriorityRowGoesInWithinThePass) {
    SchedulerWorld world;
    world.playout.edits.heard = true;
    world.playout.list.setRowMeta(2, QStringLiteral("priority"), kPriorityGlyph);
    world.row(QStringLiteral("10:01"), QStringLiteral("Insert Break"));
    world.at(QTime(10, 1, 0));
    EXPECT_TRUE(world.playout.later.empty());
    EXPECT_EQ(world.playout.edits.replaceAsks, 0);
    EXPECT_EQ(world.playout.upcoming(), (std::vector<std::int64_t>{8, -1, 9}));
    EXPECT_EQ(world.playout.list.listIndex(), 2) << "the break is the current row";
    EXPECT_EQ(world.playout.cueNexts, 1);
}
