/*
 * Turns a preset's index and a given day into a span of whole days, both ends included. Last week,
 * month, quarter and year are the full calendar periods before the current one; the other presets
 * end with the given day. The clock is not read here, so the caller decides what today is.
 */
#include "logging/logwindow/LogRangePresets.h"

namespace logwindow {

namespace {

DateRange days(const QDate& first, const QDate& last) {
    return {QDateTime(first, QTime(0, 0, 0)), QDateTime(last, QTime(23, 59, 59))};
}

QDate monthStart(const QDate& day) { return QDate(day.year(), day.month(), 1); }

// Integer division finds the quarter's first month: May gives (5 - 1) / 3 * 3 + 1 = 4, April.
QDate quarterStart(const QDate& day) { return QDate(day.year(), (day.month() - 1) / 3 * 3 + 1, 1); }

// Weeks run Sunday to Saturday; Qt numbers Monday 1 to Sunday 7.
QDate sundayOnOrBefore(const QDate& day) { return day.addDays(-(day.dayOfWeek() % 7)); }

}  // namespace

QStringList rangePresetNames() {
    // The order must match RangePreset, as presetRange casts a name's position to it.
    return {QStringLiteral("Custom Range"), QStringLiteral("Last Week"),
            QStringLiteral("Last Month"),   QStringLiteral("Last Quarter"),
            QStringLiteral("Last Year"),    QStringLiteral("Last 7 Days"),
            QStringLiteral("Last 30 days"), QStringLiteral("Last 365 Days"),
            QStringLiteral("Year to Date")};
}

DateRange presetRange(int index, const QDate& today) {
    switch (static_cast<RangePreset>(index)) {
        case RangePreset::CustomRange:
            return days(today.addDays(-2), today);
        case RangePreset::LastWeek: {
            // Thursday 7 March 2024 goes back to 29 February, then to Sunday the 25th; the range
            // ends on Saturday 2 March.
            const QDate sunday = sundayOnOrBefore(today.addDays(-7));
            return days(sunday, sunday.addDays(6));
        }
        case RangePreset::LastMonth: {
            const QDate first = monthStart(today).addMonths(-1);
            return days(first, monthStart(today).addDays(-1));
        }
        case RangePreset::LastQuarter: {
            const QDate first = quarterStart(today).addMonths(-3);
            return days(first, quarterStart(today).addDays(-1));
        }
        case RangePreset::LastYear:
            return days(QDate(today.year() - 1, 1, 1), QDate(today.year() - 1, 12, 31));
        case RangePreset::Last7Days:
            // Six days back, because today counts as the seventh.
            return days(today.addDays(-6), today);
        case RangePreset::Last30Days:
            return days(today.addDays(-29), today);
        case RangePreset::Last365Days:
            return days(today.addDays(-364), today);
        case RangePreset::YearToDate:
            return days(QDate(today.year(), 1, 1), today);
    }
    // An index that matches no preset, such as a combo box's -1 for no choice, gives today alone.
    return days(today, today);
}

QDateTime withLastSecond(const QDateTime& at) {
    const QTime t = at.time();
    return QDateTime(at.date(), QTime(t.hour(), t.minute(), 59));
}

}  // namespace logwindow
