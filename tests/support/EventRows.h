#pragma once
// Events list rows made from (time, event) pairs, as a test writes an events file.
#include <QString>
#include <utility>
#include <vector>

#include "library/events/EventsFile.h"

using EventCells = std::vector<std::pair<QString, QString>>;

inline std::vector<events::EventRow> eventRows(const EventCells& cells) {
    std::vector<events::EventRow> rows;
    for (const auto& [time, event] : cells) {
        events::EventRow row;
        row.time = time;
        row.event = event;
        rows.push_back(row);
    }
    return rows;
}
