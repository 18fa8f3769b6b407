#pragma once
// What the log popup offers: the newest day logs of the Logs folder (by the date in their
// names, as copied or restored files keep no creation date worth trusting), and the recent
// view of the last plays, newest first.
#include <QDateTime>
#include <QString>
#include <vector>

#include "logging/logwindow/LogRow.h"

namespace logwindow {

inline constexpr int kPopupLogs = 15;
inline constexpr int kRecentLines = 49;

struct LogMenuItem {
    QString label;     // "Log " and the day in the locale's short date form
    QString fileName;  // the file in the Logs folder
    QDate day;
};

// The newest `count` day logs of the folder (sub-folders not entered), newest first.
std::vector<LogMenuItem> newestLogs(const QString& logsFolder, int count = kPopupLogs);

// The last 49 lines of today's log, newest first; before 04:00 yesterday's log (when there
// is one) is read first so its last plays fill up the view. A log that does not open gives
// no rows and, in `failure`, the message that says so.
std::vector<LogRow> recentRows(const QString& logsFolder, const QDateTime& now,
                               QString* failure = nullptr);

}  // namespace logwindow
