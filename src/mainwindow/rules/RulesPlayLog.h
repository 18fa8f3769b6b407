#pragma once
// The play log as the rules see it: the lines of today's plays that the separation rules
// compare against, yesterday's lines for the same-hour rule, the two day files they are
// filled from, and the line the rules add to the day's log. The play logging owns the lists
// and keeps today's short.
//
// A line is one play, fields separated by a tab: 1 the play date as an SQL date, 2 the time
// of day as H:M:S, 3 title, 4 artist, 5 album, 11 related artist.
#include <QString>
#include <QStringList>

namespace rules {

class RulesPlayLog {
  public:
    virtual ~RulesPlayLog() = default;
    virtual QStringList& rulesLogData() = 0;
    virtual QStringList& rulesLogDataYesterday() = 0;
    // The day files; empty when there is none.
    virtual QString logFile() const = 0;
    virtual QString logFileYesterday() const = 0;
    // One line for the day's play log.
    virtual void writeLine(const QString& line) = 0;
};

namespace playlog {

// Field n (from 1) of a line; empty when the line has fewer fields.
QString field(const QStringList& fields, int n);
// Appends the lines of a UTF-8 log file (line ends LF or CRLF; no empty last line) to
// `lines`. A path that is empty or names no regular file adds nothing; false then.
bool appendFile(const QString& path, QStringList& lines);

}  // namespace playlog
}  // namespace rules
