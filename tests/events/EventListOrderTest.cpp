// The events list sorted by its Time column, and the occurrences of its events on one day.
#include <gtest/gtest.h>

#include <QStringList>
#include <algorithm>

#include "events/EventDayOccurrences.h"
#include "events/EventListOrder.h"

using events::compareTimeCells;

namespace {

// Takes its own copy, so the caller's order is untouched. When compareTimeCells gives no verdict,
// plain text comparison decides; cells that compare equal keep their given order.
QStringList sorted(QStringList cells) {
    std::stable_sort(cells.begin(), cells.end(), [](const QString& a, const QString& b) {
        const auto order = compareTimeCells(a, b);
        return (order ? *order : a.compare(b)) < 0;
    });
    return cells;
}

events::EventRow row(const char* time, bool enabled = true) {
    events::EventRow r;
    r.enabled = enabled;
    r.time = QString::fromUtf8(time);
    r.event = QStringLiteral("Insert Break");
    return r;
}

}  // namespace

TEST(EventListOrder, TriggersSortByKindThenClockTimes) {
    EXPECT_EQ(sorted({"10:00:00 AM", "At Startup", "Every 15 min.", "Every 5 min.",
                      ":30 Past the hour", "When Playlist ends", "Port Trigger: 2"}),
              QStringList({"At Startup", "When Playlist ends", "Every 5 min.", "Every 15 min.",
                           ":30 Past the hour", "Port Trigger: 2", "10:00:00 AM"}));
    // Periods compare as numbers: as plain text "120" would come before "15".
    EXPECT_EQ(sorted({"Every 120 min.", "Every 15 min."}),
              QStringList({"Every 15 min.", "Every 120 min."}));
    // At the same clock time the weekday decides, and the week starts on Sunday.
    EXPECT_EQ(sorted({"18:00", "09:30", "12:00, Mon", "12:00, Sun"}),
              QStringList({"09:30", "12:00, Sun", "12:00, Mon", "18:00"}));
    // The result is optional, and 0 is a real verdict of "equal", not an empty one.
    EXPECT_EQ(compareTimeCells("12:00", "12:00"), 0);
}

TEST(EventDayOccurrences, ClockTriggersFallOnTheirMoments) {
    // The date really is a Monday, which the weekday cases below depend on.
    const QDate monday(2026, 12, 14);
    const struct {
        const char* time;
        int count;
        const char* first;  // the first occurrence's time, "" when none
    } cases[] = {
        {"10:00", 1, "10:00:00"},
        {"10:00:30", 1, "10:00:30"},
        {"10:00, 2026-12-14", 1, "10:00:00"},
        {"10:00, 2026-12-15", 0, ""},
        {"07:15, Mon/Wed", 1, "07:15:00"},
        {"07:15, Tue", 0, ""},
        {":20 Past the hour", 24, "00:20:00"},
        {"Every 15 min.", 96, "00:00:00"},
        {"Every 0 min.", 0, ""},
        {"Every 3 segues", 0, ""},
        {"At Startup", 0, ""},
        {"When Playlist ends", 0, ""},
        {"Before Category: Jingles", 0, ""},
        {"Port Trigger: 2", 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.time);
        const auto found = events::dayOccurrences({row(c.time)}, monday);
        // Repeating triggers count from midnight: 24 hours of 60 minutes at 15 each give 96, and
        // one minute past the hour gives 24. A period of 0 must give none and not loop.
        EXPECT_EQ(int(found.size()), c.count);
        // front() is reached only when something was found; a wrong count has already been
        // reported above.
        if (*c.first && !found.empty()) {
            EXPECT_EQ(found.front().at.time().toString("HH:mm:ss"), QString::fromUtf8(c.first));
        }
    }
    // The whole period counts, not its first three digits (which would give 14 a day).
    EXPECT_LE(events::dayOccurrences({row("Every 1000 min.")}, monday).size(), 2u);
    // Disabled rows never show; the rest stand in time order.
    const auto day =
        events::dayOccurrences({row("18:00"), row("06:00", false), row("09:00")}, monday);
    ASSERT_EQ(day.size(), 2u);
    // row is the index in the list passed in, with disabled rows counted: 09:00 is row 2 and comes
    // first, 18:00 is row 0.
    EXPECT_EQ(day[0].row, 2u);
    EXPECT_EQ(day[1].row, 0u);
}
