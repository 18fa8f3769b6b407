#pragma once
// Reading daily play logs into rows: one day's log with its day-start hour (the early lines
// of the next day's file follow the day's own), a range of days from the Logs folder and
// its "Archived Logs" folder, and the day a log's file name stands for. Readers hand a pace
// callback a turn now and then (at most every 20 ms), so the caller can keep the main loop
// served during a long read.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "logging/logwindow/LogRow.h"

namespace logwindow {

using Pace = std::function<void()>;

// The day of "Log 2024-03-07" or of the older "Log 03-07-2024"; nullopt for other names.
std::optional<QDate> dayOfLogName(const QString& fileName);

// The system's error number of a file that does not open for reading (2 for an empty path,
// a file that is not there); 0 when it opens or the system names no error.
int openErrorNumber(const QString& path);

// Appends the rows of one file; false when it cannot be opened, with the message in `error`:
// "There was an error reading file “Log 2024-03-07”. (error 13)", or without the number when
// the system names none.
// With `belowHour` -1 every line at or after `fromHour` is kept, else only lines whose hour
// is below `belowHour` (the hour alone decides; undated lines count as hour 0).
bool readLogFile(const QString& path, int fromHour, int belowHour, std::vector<LogRow>& rows,
                 QString& error, const Pace& pace = {});

// One day's log as the window shows it: its lines from `dayStartHour` on, then, when the
// hour is later than midnight, the lines before that hour of the next day's file in the
// same folder.
bool readDayLog(const QString& path, int dayStartHour, std::vector<LogRow>& rows, QString& error,
                const Pace& pace = {});

// The file of one day: the Logs folder before "Archived Logs", the current name form before
// the older one; empty when there is none.
QString dayFile(const QString& logsFolder, const QDate& day);

// The dated rows of every day between `start` and `end` (both inclusive) in day order, lines
// in file order. Empty for a start after the end.
bool readRange(const QString& logsFolder, const QDateTime& start, const QDateTime& end,
               std::vector<LogRow>& rows, QString& error, const Pace& pace = {});

}  // namespace logwindow
