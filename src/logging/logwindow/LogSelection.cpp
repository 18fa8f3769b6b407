#include "logging/logwindow/LogSelection.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <algorithm>
#include <cerrno>
#include <deque>

#include "logging/logwindow/LogFiles.h"

namespace logwindow {

namespace {

// The message for a day's log that did not read: with the system's error number when the
// file would not open, without one when it opened but gave nothing to read.
QString openFailure(const QString& path, bool yesterday) {
    QString text = yesterday ? QStringLiteral("There was an error opening yesterday's Log file.")
                             : QStringLiteral("There was an error opening the Log file.");
    QFile file(path);
    errno = 0;
    if (!file.open(QIODevice::ReadOnly) && errno != 0)
        text += QStringLiteral(" (error ") + QString::number(errno) + u')';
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

std::vector<LogRow> recentRows(const QString& logsFolder, const QDateTime& now, QString* failure) {
    std::vector<QDate> days;
    if (now.time().hour() < 4) days.push_back(now.date().addDays(-1));
    days.push_back(now.date());
    std::deque<LogRow> newest;  // newest first, at most 49
    for (const QDate& day : days) {
        const bool yesterday = day != now.date();
        const QString path =
            QDir(logsFolder)
                .filePath(QStringLiteral("Log ") + day.toString(QStringLiteral("yyyy-MM-dd")));
        // Yesterday's log may be missing; today's is opened whatever.
        if (yesterday && !QFile::exists(path)) continue;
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
