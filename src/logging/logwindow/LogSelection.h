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

// The play log's files as its writer keeps them: the day's file it writes to, which stays
// the day before's from midnight until the first entry of the new day, and the file it wrote
// before that (empty when there is none).
struct RecentLogFiles {
    QString today;
    QString yesterday;
};

// The last 49 lines of the writer's log, newest first; before 04:00 its previous file (when
// set and there) is read first so its last plays fill up the view. A log that does not open
// gives no rows and, in `failure`, the message that says so.
std::vector<LogRow> recentRows(const RecentLogFiles& files, const QDateTime& now,
                               QString* failure = nullptr);

}  // namespace logwindow
