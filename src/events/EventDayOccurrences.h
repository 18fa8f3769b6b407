#pragma once
// The moments at which the enabled events of a list fall on one calendar day: a time of day
// (every day, on its date, or on its weekdays), a minute past every hour, and a repeat every
// N minutes (counted in local time, as the scheduler counts them). Other triggers (start-up,
// playlist end, categories, segues, port triggers) fall on no clock moment.
#include <QDate>
#include <QDateTime>
#include <functional>
#include <vector>

#include "library/events/EventRow.h"

namespace events {

struct DayOccurrence {
    QDateTime at;
    std::size_t row = 0;     // the list row
    bool shortForm = false;  // shown as hours and minutes
};

using DayOccurrenceSink = std::function<void(const DayOccurrence&)>;

// Each enabled row's occurrences, row by row in list order, as the rules find them. A weekday
// of the day whose row names no readable time throws, after the rows before it were handed on.
void addDayOccurrences(const std::vector<EventRow>& rows, const QDate& day,
                       const DayOccurrenceSink& out);

// In time order (rows at the same moment in list order).
std::vector<DayOccurrence> dayOccurrences(const std::vector<EventRow>& rows, const QDate& day);

}  // namespace events
