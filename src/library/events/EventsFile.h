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
#include "platform/files/FileWriting.h"

namespace events {

inline const QString kEventsFileHeader = QStringLiteral("D** ---- Kelvara Events List");

// A line of the file that did not read as it should, and what was done instead.
struct EventsFileNote {
    enum class Kind {
        LeftOut,    // damaged: bytes that are no text, or a cell beyond kMaxCellChars
        NeverRuns,  // loaded as it is, but its trigger or action is none this program knows
        NoFlag,     // loaded with the Interrupt flag: its Options text names no flag
    };
    Kind kind;
    int line;      // in the file, counted from 1 (the header)
    QString text;  // the start of what could not be read, one clean line
};

struct EventsFileContent {
    std::vector<EventRow> rows;
    std::vector<EventsFileNote> notes;  // in file order
    int rowLines = 0;                   // lines after the header that held a row or damage
};

// A cell longer than this is damage: no trigger, action or name comes near it.
inline constexpr qsizetype kMaxCellChars = 4096;

// Rows in list form (the Options cell normalized to glyph and localized word); tags empty.
// Damaged lines are left out, and every line that did not read as it should has its note.
EventsFileContent parseEventsFile(const QByteArray& bytes);

// One message for the whole file, naming what could not be read and what was used instead
// (a few lines of each kind with the start of their text, then how many more); empty when
// every line read as it should.
QString eventsFileReport(const EventsFileContent& content, const QString& fileName);
QByteArray writeEventsFile(const std::vector<EventRow>& rows);

// Writes the list atomically: the new content goes to a temporary file in the same folder
// which then replaces the target, so a failure at any point leaves the previous file whole.
// The file is readable by all and writable by its owner, and carries the events list's type
// and creator codes. The result names the step that failed, if one did.
platform::WriteResult writeEventsFileTo(const QString& path, const std::vector<EventRow>& rows);
// The same; false with `error` on failure.
bool saveEventsFile(const QString& path, const std::vector<EventRow>& rows, QString* error);

}  // namespace events
