#include "logging/logwindow/LogSelection.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <algorithm>
#include <deque>

#include "logging/logwindow/LogFiles.h"

namespace logwindow {

namespace {

// The message for a day's log that did not read: with the system's error number when the
// file would not open, without one when it opened but gave nothing to read.
QString openFailure(const QString& path, bool yesterday) {
    QString text = yesterday ? QStringLiteral("There was an error opening yesterday's Log file.")
                             : QStringLiteral("There was an error opening the Log file.");
    if (const int number = openErrorNumber(path))
        text += QStringLiteral(" (error ") + QString::number(number) + u')';
    return text;
}

}  // namespace

std::vector<LogMenuItem> newestLogs(const QString& logsFolder, int count) {
    std::vector<LogMenuItem> items;
    if (logsFolder.isEmpty()) return items;
    const QDir dir(logsFolder);
    for (const QString& name : dir.entryList(QDir::Files)) {
        const auto day = dayOfLogName(name);
        if (!day) continue;
        items.push_back(
            {QStringLiteral("Log ") + QLocale().toString(*day, QLocale::ShortFormat), name, *day});
    }
    std::stable_sort(items.begin(), items.end(),
                     [](const LogMenuItem& a, const LogMenuItem& b) { return a.day > b.day; });
    if (static_cast<int>(items.size()) > count) items.resize(count);
    return items;
}

std::vector<LogRow> recentRows(const RecentLogFiles& files, const QDateTime& now,
                               QString* failure) {
    std::vector<QString> paths;
    if (now.time().hour() < 4) paths.push_back(files.yesterday);
    paths.push_back(files.today);
    std::deque<LogRow> newest;  // newest first, at most 49
    for (std::size_t i = 0; i < paths.size(); ++i) {
        const QString& path = paths[i];
        const bool yesterday = i + 1 < paths.size();
        // Yesterday's log may be unset or missing; today's is opened whatever.
        if (yesterday && (path.isEmpty() || !QFile::exists(path))) continue;
        std::vector<LogRow> rows;
        QString error;
        if (!readLogFile(path, 0, -1, rows, error)) {
            if (failure) *failure = openFailure(path, yesterday);
            return {};
        }
        for (LogRow& row : rows) {
            newest.push_front(std::move(row));
            if (static_cast<int>(newest.size()) > kRecentLines) newest.pop_back();
        }
    }
    return {std::make_move_iterator(newest.begin()), std::make_move_iterator(newest.end())};
}

}  // namespace logwindow
