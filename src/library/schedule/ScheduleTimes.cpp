/*
 * Fills the derived cells of schedule rows in place, in three passes: numbers, times, rotations.
 * The times pass also adds up the schedule's length, which the rotation pass needs, so their order
 * matters. Category names are looked up case-folded, like the table's keys. The text functions
 * turn seconds or minutes into cell text and keep no state.
 */
#include "library/schedule/ScheduleTimes.h"

#include <cmath>

namespace {

constexpr qint64 kNumberTickRows = 500;
constexpr qint64 kTimeTickRows = 200;
const QString kMissingCategory = QStringLiteral("\u274C");

QString twoDigits(qint64 n) { return QStringLiteral("%1").arg(n, 2, 10, QChar(u'0')); }

// Hours past a day as days with one decimal, whatever the locale.
QString daysText(qint64 hours, const QString& days) {
    // Hours arrive whole, their minutes already dropped: 50 hours give 2.083 and show as "2.1".
    return QString::number(static_cast<double>(hours) / 24.0, 'f', 1) + u' ' + days;
}

void tickEvery(const ScheduleTimes::Tick& tick, size_t row, qint64 every) {
    // Row 0 ticks too, so even a one-row list ticks once a pass; an empty function is skipped.
    if (tick && static_cast<qint64>(row) % every == 0) tick();
}

void number(ScheduleRows& rows, const ScheduleTimes::Tick& tick) {
    for (size_t i = 0; i < rows.size(); ++i) {
        tickEvery(tick, i, kNumberTickRows);
        rows[i].number = QString::number(i + 1);
    }
}

const ScheduleCategoryTotal* findCategory(const ScheduleCategoryTable& table, const QString& name) {
    const auto it = table.constFind(name.toCaseFolded());
    return it == table.constEnd() ? nullptr : &it.value();
}

ScheduleTotal times(ScheduleRows& rows, const ScheduleCategoryTable& categories,
                    const ScheduleTimes::TrackLength& trackLength,
                    const ScheduleTimes::Tick& tick) {
    ScheduleTotal total;
    for (size_t i = 0; i < rows.size(); ++i) {
        tickEvery(tick, i, kTimeTickRows);
        ScheduleRow& row = rows[i];
        if (ScheduleRow::notApplicable(row.rotation)) {
            // Literal rows reach this lookup as well, since only the rotation cell is tested. A
            // row without a length keeps its time and adds nothing.
            const std::optional<double> length = trackLength ? trackLength(row.text) : std::nullopt;
            if (!length) continue;
            row.time = ScheduleTimes::rowTimeText(*length);
            total.seconds += *length;
            total.foundTrack = true;
        } else if (const ScheduleCategoryTotal* c = findCategory(categories, row.text);
                   c && c->count > 0 && c->seconds > 0) {
            // The count is above zero here. 40 tracks of 8000 seconds in all average 200, shown as
            // "03:20".
            const double average = c->seconds / static_cast<double>(c->count);
            row.time = ScheduleTimes::rowTimeText(average);
            total.seconds += average;
        }
    }
    return total;
}

void rotations(ScheduleRows& rows, const ScheduleCategoryTable& categories, double totalSeconds,
               const QString& days, const ScheduleTimes::Tick& tick) {
    QHash<QString, qint64> occurrences;
    // Tallied before the loop, since each category row needs the full number of its listings.
    for (const ScheduleRow& row : rows) ++occurrences[row.text.toCaseFolded()];
    for (size_t i = 0; i < rows.size(); ++i) {
        tickEvery(tick, i, kTimeTickRows);
        ScheduleRow& row = rows[i];
        if (ScheduleRow::notApplicable(row.rotation)) continue;
        const ScheduleCategoryTotal* c = findCategory(categories, row.text);
        if (!c) {
            // The mark is not "n/a", so the row stays a category row and the next refresh computes
            // it again.
            row.rotation = kMissingCategory;
            continue;
        }
        const double k = static_cast<double>(occurrences.value(row.text.toCaseFolded(), 1));
        // 30 tracks, a schedule of 3600 seconds and two listings: 30 * 60 / 2 = 900 minutes, shown
        // as "15:00".
        const auto minutes = static_cast<qint64>(
            std::trunc(static_cast<double>(c->count) * (totalSeconds / 60.0) / k));
        row.rotation = ScheduleTimes::rotationText(minutes, days);
    }
}

}  // namespace

namespace ScheduleTimes {

ScheduleTotal refresh(ScheduleRows& rows, const ScheduleCategoryTable& categories,
                      const TrackLength& trackLength, const QString& days, const Tick& tick) {
    number(rows, tick);
    const ScheduleTotal total = times(rows, categories, trackLength, tick);
    rotations(rows, categories, total.seconds, days, tick);
    return total;
}

QString totalText(const ScheduleTotal& total, const QString& days) {
    if (total.foundTrack) {
        const auto s = static_cast<qint64>(std::trunc(total.seconds));
        const qint64 m = s / 60, h = m / 60;
        if (h >= 24) return daysText(h, days);
        return QString::number(h) + u':' + twoDigits(m % 60) + u':' + twoDigits(s % 60);
    }
    // 7530 seconds are 125.5 minutes, rounded to 126 and shown as "2:06"; the branch above
    // truncates instead.
    const auto m = static_cast<qint64>(std::llround(total.seconds / 60.0));
    const qint64 h = m / 60;
    if (h >= 24) return daysText(h, days);
    return QString::number(h) + u':' + twoDigits(m % 60);
}

QString rotationText(qint64 minutes, const QString& days) {
    const qint64 h = minutes / 60;
    if (h >= 24) return daysText(h, days);
    return QString::number(h) + u':' + twoDigits(minutes % 60);
}

QString rowTimeText(double seconds) {
    // A negative length becomes "00:00".
    const auto s = static_cast<qint64>(std::floor(std::max(0.0, seconds)));
    return twoDigits(s / 60) + u':' + twoDigits(s % 60);
}

}  // namespace ScheduleTimes
