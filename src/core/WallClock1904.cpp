#include "core/WallClock1904.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/encodedecode_time.h"

namespace wallclock1904 {

namespace {

// 00:00 on 1 January 1904 as a date and time without a zone: the count's origin.
QDateTime origin() { return QDateTime(QDate(1904, 1, 1), QTime(0, 0), Qt::UTC); }

}  // namespace

double seconds(const QDateTime& moment) {
    const QDateTime local = moment.toLocalTime();
    const QDateTime wallClock(local.date(), local.time(), Qt::UTC);
    return static_cast<double>(origin().msecsTo(wallClock)) / 1000.0;
}

QDateTime localTime(double seconds) {
    const QDateTime wallClock = origin().addMSecs(std::llround(seconds * 1000.0));
    return QDateTime(wallClock.date(), wallClock.time(), Qt::LocalTime);
}

QDateTime latestMoment(double seconds) {
    constexpr qint64 kDayMs = 86400 * 1000;
    const qint64 wallClockMs =
        origin().addMSecs(std::llround(seconds * 1000.0)).toMSecsSinceEpoch();
    // The zone's offsets a day on either side: a change of the clocks lies within that.
    int lowest = std::numeric_limits<int>::max();
    for (const qint64 around : {wallClockMs - kDayMs, wallClockMs, wallClockMs + kDayMs})
        lowest =
            std::min(lowest, QDateTime::fromMSecsSinceEpoch(around, Qt::LocalTime).offsetFromUtc());
    return QDateTime::fromMSecsSinceEpoch(wallClockMs - qint64(lowest) * 1000, Qt::UTC);
}

double idSeconds(QStringView uniqueID) { return encodedecode::leadingNumber(uniqueID); }

QDateTime madeAt(QStringView uniqueID) { return localTime(idSeconds(uniqueID)); }

}  // namespace wallclock1904
