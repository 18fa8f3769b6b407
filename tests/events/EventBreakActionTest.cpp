// Insert Break rows: a break with the event's trigger code, or a plain break, put behind the
// waiting priority rows (or next for an interrupting event).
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
