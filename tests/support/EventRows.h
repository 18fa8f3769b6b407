#pragma once
// Events list rows made from (time, event) pairs, as a test writes an events file.
#include <QDir>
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

// The events list the opening loads from the data folder `data`, holding `cells`; its path,
// empty when it could not be written.
inline QString writeOpeningEventsList(const QString& data, const EventCells& cells) {
    if (!QDir(data).mkpath(QStringLiteral("Library"))) return {};
    const QString path = QDir(data).filePath(QStringLiteral("Library/Kelvara Events Backup"));
    QString error;
    return events::saveEventsFile(path, eventRows(cells), &error) ? path : QString();
}
