/*
 * Turns pairs of date-times into bracketed count texts through their difference in seconds, and
 * compares their calendar days.
 */
#include "editor/RestrictionSpans.h"

#include <cmath>

namespace restrictionspans {

QString dayCount(const QDateTime& start, const QDateTime& stop) {
    const double days = static_cast<double>(start.secsTo(stop)) / 86400.0;
    // Seven calendar days that lose an hour to the clocks give 6.96, rounded to 7, shown as 8.
    const auto n = static_cast<qint64>(std::round(days)) + 1;
    return u'(' + QString::number(n) +
           (n == 1 ? QStringLiteral(" day)") : QStringLiteral(" days)"));
}

QString hourCount(const QDateTime& start, const QDateTime& stop) {
    double hours = static_cast<double>(start.secsTo(stop)) / 3600.0;
    // 22:00 to 06:00 on one date gives -16, so 8; added once, so a stop over 24 hours earlier
    // stays negative.
    if (hours < 0) hours += 24;
    const QString unit =
        hours > 0 && hours < 1.1 ? QStringLiteral("hour") : QStringLiteral("hours");
    const QString number = std::round(hours) == hours ? QString::number(qint64(hours))
                                                      : QString::number(hours, 'f', 1);
    return u'(' + number + u' ' + unit + u')';
}

bool stopDayBeforeStartDay(const QDateTime& start, const QDateTime& stop) {
    return stop.date() < start.date();
}

}  // namespace restrictionspans
