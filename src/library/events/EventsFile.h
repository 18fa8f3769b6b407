#pragma once
// The events list file (".evn"): UTF-8, LF line ends, a header line that the reader skips
// whatever it holds, then one line per row of six fields, each followed by a TAB: "." and
// the Time cell for a disabled row (the Time cell alone for an enabled one), the Event
// cell, an empty field, the flag glyph, the pre-download mark and spare column 5.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

#include "library/events/EventRow.h"

namespace events {

inline const QString kEventsFileHeader = QStringLiteral("D** ---- Kelvara Events List");

struct EventsFileContent {
    std::vector<EventRow> rows;
    // One line per field 4 that named no flag (the row loads without one).
    QStringList warnings;
};

// Rows in list form (the Options cell normalized to glyph and localized word); tags empty.
EventsFileContent parseEventsFile(const QByteArray& bytes);
QByteArray writeEventsFile(const std::vector<EventRow>& rows);

// Writes the list atomically: the new content goes to a temporary file in the same folder
// which then replaces the target, so a failure at any point leaves the previous file whole.
// The file is readable by all and writable by its owner. False with `error` on failure.
bool saveEventsFile(const QString& path, const std::vector<EventRow>& rows, QString* error);

}  // namespace events
