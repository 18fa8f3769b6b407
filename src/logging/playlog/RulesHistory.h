#pragma once
// The recent track lines of today's log that the separation rules look at, oldest first.
// After each appended line at most one entry leaves: the oldest, when it is more than six
// hours old, when the history holds more than 1001 lines, or when its date does not parse.
#include <QDateTime>
#include <QStringList>

namespace playlog {

void appendToRulesHistory(QStringList& history, const QString& trackLine, const QDateTime& now);

}  // namespace playlog
