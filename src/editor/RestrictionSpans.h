#pragma once
// The spans the restriction pages show: how many days a play-date restriction covers and how
// many hours a daypart lasts, and the rule that keeps the first day on or before the last.
// Stateless; any thread.
#include <QDateTime>
#include <QString>

namespace restrictionspans {

// "(N day)" or "(N days)": the difference of the two date-times in days, rounded, plus one
// (both days count; equal dates give "(1 day)"); the rounding absorbs a change of daylight
// saving time between them.
QString dayCount(const QDateTime& start, const QDateTime& stop);

// "(H hour)" or "(H hours)": the difference in hours, plus 24 when negative (a daypart across
// midnight; equal times give "(0 hours)"); whole numbers without a decimal, others with one.
// The unit is "hour" above 0 and below 1.1.
QString hourCount(const QDateTime& start, const QDateTime& stop);

// Whether the last day comes before the first, by calendar day (the time of day plays no
// part; the turn of a year is no exception).
bool stopDayBeforeStartDay(const QDateTime& start, const QDateTime& stop);

}  // namespace restrictionspans
