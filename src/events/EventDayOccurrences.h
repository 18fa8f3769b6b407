#pragma once
// The moments at which the enabled events of a list fall on one calendar day: a time of day
// (every day, on its date, or on its weekdays), a minute past every hour, and a repeat every
// N minutes (counted in local time, as the scheduler counts them). Other triggers (start-up,
// playlist end, categories, segues, port triggers) fall on no clock moment.
#include <QDate>
#include <QDateTime>
#include <vector>

#include "library/events/EventRow.h"

namespace events {

struct DayOccurrence {
    QDateTime at;
    std::size_t row = 0;     // the list row
    bool shortForm = false;  // shown as hours and minutes
};

// In time order (rows at the same moment in list order).
std::vector<DayOccurrence> dayOccurrences(const std::vector<EventRow>& rows, const QDate& day);

}  // namespace events
