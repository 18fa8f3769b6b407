#pragma once
// Moments as the record IDs and the category change log count them: seconds of local
// wall-clock time since 00:00 on 1 January 1904. The count holds no offset from UTC: a record
// made at 12:00 on 1 July counts 12:00 whatever summer time or the zone did to the clock, and
// reads back as 12:00 wherever it is read. Stateless; any thread.
#include <QDateTime>
#include <QStringView>

namespace wallclock1904 {

// The seconds of the moment's local date and time (a moment of another zone or of UTC is
// taken to local time first), with the milliseconds as a fraction.
double seconds(const QDateTime& moment);

// The local date and time that `seconds` count.
QDateTime localTime(double seconds);

// The seconds a record's unique ID counts: its leading number ("3802766400-186A1"), 0 for
// an ID without one. Every reader of a record's creation time, its orders included, takes
// the count from here.
double idSeconds(QStringView uniqueID);

// The latest moment that `seconds` may count: its local date and time read with the lowest
// offset from UTC that the zone had within a day of it. A count in the hour the clocks repeat
// when they go back is so read as its second pass, whichever pass it was made in.
QDateTime latestMoment(double seconds);

// The local date and time a record was made, as its unique ID counts it; 1 January 1904
// 00:00 for an ID without a count. A count that falls in the hour the clocks skip (an ID
// made where the clock did not skip it) keeps its date and time, in an invalid moment.
QDateTime madeAt(QStringView uniqueID);

}  // namespace wallclock1904
