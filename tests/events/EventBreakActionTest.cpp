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

// The break goes in through the window's own insertion: next to the cue point it may ask
// whether to displace the cued track, and a kept track leaves the list and its meta as they
// were; behind waiting priority rows nothing is asked.
TEST(EventBreakAction, AKeptCuedTrackLeavesTheListAsItWas) {
    SchedulerWorld world;
    world.playout.edits.keepCued = true;
    world.row(QStringLiteral("10:00"), QStringLiteral("Insert Break"),
              optionsCell(EventFlag::Priority));
    world.at(QTime(10, 0, 0));
    EXPECT_EQ(world.playout.edits.replaceAsks, 1);
    EXPECT_EQ(world.playout.upcoming(), (std::vector<std::int64_t>{8, 9}));
    EXPECT_EQ(world.playout.list.rowMeta(2, QStringLiteral("priority")), QString())
        << "the cued track took the break's flag";

    world.playout.list.setRowMeta(2, QStringLiteral("priority"), kPriorityGlyph);
    world.row(QStringLiteral("10:01"), QStringLiteral("Insert Break"));
    world.at(QTime(10, 1, 0));
    EXPECT_EQ(world.playout.edits.replaceAsks, 1) << "asked behind a priority row";
    EXPECT_EQ(world.playout.upcoming(), (std::vector<std::int64_t>{8, -1, 9}));
    EXPECT_EQ(world.playout.list.listIndex(), 2) << "the break is the current row";
}
