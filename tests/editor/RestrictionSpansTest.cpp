// The spans of the restriction pages and the rule that keeps the first day before the last.
#include <gtest/gtest.h>

#include <QTimeZone>

#include "editor/RestrictionSpans.h"

using namespace restrictionspans;

TEST(RestrictionSpans, DaypartHours) {
    const QDate day(2024, 3, 5);
    struct Case {
        QTime from, to;
        const char* label;
    };
    const Case cases[] = {
        {{22, 0}, {2, 0}, "(4 hours)"},   {{9, 0}, {17, 30}, "(8.5 hours)"},
        {{10, 0}, {11, 0}, "(1 hour)"},   {{10, 0}, {10, 30}, "(0.5 hour)"},
        {{10, 0}, {11, 5}, "(1.1 hour)"}, {{0, 0}, {23, 59, 59}, "(24.0 hours)"},
        {{8, 0}, {8, 0}, "(0 hours)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(hourCount(QDateTime(day, c.from), QDateTime(day, c.to)), c.label) << c.label;
}

TEST(RestrictionSpans, DaysCountBothEndsAcrossADaylightSavingChange) {
    const QTimeZone berlin("Europe/Berlin");
    const QDateTime start(QDate(2024, 3, 1), QTime(0, 0), berlin);
    EXPECT_EQ(dayCount(start, start), "(1 day)");
    EXPECT_EQ(dayCount(start, start.addDays(1)), "(2 days)");
    // The clocks go forward on 31 March; the span still counts 31 days.
    EXPECT_EQ(dayCount(QDateTime(QDate(2024, 3, 1), QTime(0, 0), berlin),
                       QDateTime(QDate(2024, 3, 31), QTime(0, 0), berlin)),
              "(31 days)");
    // The same day, the stop half a day before the start: not corrected, "(0 days)".
    EXPECT_EQ(dayCount(QDateTime(QDate(2024, 5, 1), QTime(23, 0)),
                       QDateTime(QDate(2024, 5, 1), QTime(1, 0))),
              "(0 days)");
}

TEST(RestrictionSpans, TheStopDayComesBeforeTheStartByCalendarDayOnly) {
    const QDateTime lastOfYear(QDate(2024, 12, 31), QTime(12, 0));
    const QDateTime firstOfNext(QDate(2025, 1, 1), QTime(0, 0));
    EXPECT_FALSE(stopDayBeforeStartDay(lastOfYear, firstOfNext));
    EXPECT_TRUE(stopDayBeforeStartDay(firstOfNext, lastOfYear));
    EXPECT_FALSE(stopDayBeforeStartDay(QDateTime(QDate(2024, 5, 1), QTime(23, 0)),
                                       QDateTime(QDate(2024, 5, 1), QTime(1, 0))));
}
