#include "core/WallClock1904.h"

#include <cmath>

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

double idSeconds(QStringView uniqueID) { return encodedecode::leadingNumber(uniqueID); }

QDateTime madeAt(QStringView uniqueID) { return localTime(idSeconds(uniqueID)); }

}  // namespace wallclock1904
