// An Insert Break event in the program as main() builds it: the break goes in through the
// window's own break insertion, behind the priority rows that wait, and becomes the current
// row with the event's flag. (Next to the cue point that insertion asks before it displaces a
// track heard on the idle deck; a heard idle deck holds the pass back unless it waits with a
// live stream, and the scheduler's tests answer that question.)
#include <gtest/gtest.h>

#include "controls/ZuList.h"
#include "controls/cPlaylistControl.h"
#include "decks/Controler.h"
#include "events/EventScheduler.h"
#include "library/events/EventFlags.h"
#include "mainwindow/events/Form1Events.h"
#include "mainwindow/playlist/PlaylistOperator.h"
#include "mainwindow/rules/FormRules.h"
#include "support/OpenedProgram.h"
#include "support/WaitUntil.h"

namespace {

struct CountedQuestions final : PlaylistOperator {
    int asked = 0;
    bool confirm(const QString&, const QString&) override {
        ++asked;
        return true;
    }
};

}  // namespace

TEST(EventBreakProgram, TheBreakGoesInThroughTheWindowsInsertionBehindThePriorityRows) {
    OpenedProgram p;
    form1& w = *p.window;
    auto questions = std::make_unique<CountedQuestions>();
    CountedQuestions& asked = *questions;
    w.playlistOperator = std::move(questions);
    const std::vector<std::int64_t> t = p.addTones(3, 60);
    ZuList& playlist = *w.cPlaylist()->list();
    playlist.insertRows({t[0], t[1], t[2]}, 1, {QString(), QString(), QString()}, false);
    w.cueNext(true);
    ASSERT_TRUE(waitUntil(
        [&] { return w.DeckNext && w.DeckNext->dbRecord() == t[0] && w.cueNextStep == 0; }, 30000));

    events::EventScheduler& scheduler = w.eventEngine().scheduler();
    QDateTime now(QDate(2026, 12, 14), QTime(9, 59, 59));
    scheduler.setClockForTesting([&] { return now; });
    const auto addBreakAt = [&](const QString& time) {
        events::EventRow row;
        row.enabled = true;
        row.time = time;
        row.event = QStringLiteral("Insert Break");
        row.options = events::optionsCell(events::EventFlag::Priority);
        scheduler.list().rows().push_back(row);
    };
    const auto passAt = [&](QTime time) {
        now = QDateTime(now.date(), time);
        ASSERT_TRUE(waitUntil([&] { return !w.eventEngine().passMustWait(); }, 30000))
            << "the scheduler's gates stayed shut";
        scheduler.EventsRun(events::kHeartbeatPass);
    };
    addBreakAt(QStringLiteral("10:00"));
    addBreakAt(QStringLiteral("10:01"));
    w.rules().setEventsEnable(true);

    passAt(QTime(10, 0, 0));
    EXPECT_EQ(playlist.CuedRecord(1), -1);
    EXPECT_EQ(playlist.CuedRecord(2), t[0]);
    EXPECT_EQ(playlist.rowMeta(playlist.cueOffset + 1, QStringLiteral("priority")),
              events::kPriorityGlyph);
    EXPECT_EQ(playlist.listIndex(), 1) << "the break is the current row";
    EXPECT_EQ(asked.asked, 0) << "asked with the idle deck silent";

    passAt(QTime(10, 1, 0));
    EXPECT_EQ(playlist.CuedRecord(1), -1);
    EXPECT_EQ(playlist.CuedRecord(2), -1) << "not behind the waiting priority break";
    EXPECT_EQ(playlist.CuedRecord(3), t[0]);
    EXPECT_EQ(playlist.listIndex(), 2) << "the second break is the current row";
}
