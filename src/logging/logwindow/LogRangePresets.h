#pragma once
// The ranges the log range dialog offers, relative to a given day: each runs from 00:00:00
// of its first day to 23:59:59 of its last.
#include <QDateTime>
#include <QStringList>

namespace logwindow {

enum class RangePreset : int {
    CustomRange = 0,
    LastWeek,
    LastMonth,
    LastQuarter,
    LastYear,
    Last7Days,
    Last30Days,
    Last365Days,
    YearToDate,
};

struct DateRange {
    QDateTime start;
    QDateTime end;
};

// The preset names in popup order.
QStringList rangePresetNames();

// The range of preset `index` on `today`; an index outside the list gives today alone.
DateRange presetRange(int index, const QDate& today);

// The last moment a picker showing minutes stands for: its seconds set to 59.
QDateTime withLastSecond(const QDateTime& at);

}  // namespace logwindow
