// The clock triggers of the due test as a table: 24-hour and AM/PM times, dates old and
// new, weekdays, repeats, and the year's turn; each occurrence is reported once.
#include <gtest/gtest.h>

#include "library/events/EventDueTest.h"

using namespace events;

namespace {

struct DueCase {
    const char* name;
    QString time;
    QDateTime when;
    bool due;
};

QDateTime at(int y, int m, int d, int h, int min, int s = 0) {
    return QDateTime(QDate(y, m, d), QTime(h, min, s));
}

}  // namespace

TEST(EventDueTest, ClockTriggersAreDueAtTheirSecond) {
    const DueCase cases[] = {
        {"24-hour", QStringLiteral("14:05"), at(2026, 3, 2, 14, 5), true},
        {"24-hour a second late", QStringLiteral("14:05"), at(2026, 3, 2, 14, 5, 1), false},
        {"with seconds", QStringLiteral("14:05:30"), at(2026, 3, 2, 14, 5, 30), true},
        {"PM", QStringLiteral("2:05 PM"), at(2026, 3, 2, 14, 5), true},
        {"12 AM is midnight", QStringLiteral("12:00 AM"), at(2026, 3, 2, 0, 0), true},
        {"12 PM is noon", QStringLiteral("12:00 PM"), at(2026, 3, 2, 12, 0), true},
        {"date", QStringLiteral("10:00, 2026-03-02"), at(2026, 3, 2, 10, 0), true},
        {"other date", QStringLiteral("10:00, 2026-03-03"), at(2026, 3, 2, 10, 0), false},
        {"New Year", QStringLiteral("00:00, 2027-01-01"), at(2027, 1, 1, 0, 0), true},
        {"older short date", QStringLiteral("10:00, 3/2/26"), at(2026, 3, 2, 10, 0), true},
        {"weekday", QStringLiteral("10:00, Mon, Wed"), at(2026, 3, 2, 10, 0), true},
        {"other weekday", QStringLiteral("10:00, Tuesday"), at(2026, 3, 2, 10, 0), false},
        {"every 15 minutes", QStringLiteral("Every 15 min."), at(2026, 3, 2, 10, 45), true},
        {"every 15 minutes off the mark", QStringLiteral("Every 15 min."), at(2026, 3, 2, 10, 50),
         false},
        {"every 1000 minutes", QStringLiteral("Every 1000 min."), at(2026, 3, 2, 16, 40), true},
        {"past the hour", QStringLiteral(":30 Past the hour"), at(2026, 3, 2, 7, 30), true},
        {"past the hour with seconds", QStringLiteral(":30:15 Past the hour"),
         at(2026, 3, 2, 7, 30, 15), true},
        {"segue triggers are not clock triggers", QStringLiteral("Every 3 segues"),
         at(2026, 3, 2, 7, 30), false},
        {"not a time", QStringLiteral("25:00"), at(2026, 3, 2, 1, 0), false},
    };
    EventDueTest due;
    for (const auto& c : cases) {
        EventRow row;
        row.time = c.time;
        EXPECT_EQ(due.due(c.when, row, {}), c.due) << c.name;
        if (c.due) {
            EXPECT_FALSE(due.due(c.when, row, {})) << c.name << ": reported once";
        }
    }
}
