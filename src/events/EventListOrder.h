#pragma once
// The order of the events list when it is sorted by its Time column: At Startup, When
// playlist ends, Before and After category triggers, repeats (grouped by their text, then
// by their number), minutes past the hour, other texts, and last the clock times by moment
// and weekday.
#include <QString>
#include <optional>

namespace events {

// The sort key of a Time cell.
QString timeSortKey(const QString& timeCell);

// Negative when the first Time cell sorts first, 0 when equal, positive when the second
// does; nullopt when the cells are to be compared as plain texts.
std::optional<int> compareTimeCells(const QString& first, const QString& second);

}  // namespace events
