#include "logging/logwindow/LogFiles.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

namespace logwindow {

namespace {

constexpr qint64 kPaceMs = 20;

// Calls the pace callback when its interval has passed since the last call.
class Pacer {
  public:
    explicit Pacer(const Pace& pace) : pace_(pace) { clock_.start(); }
    void turn() {
        if (!pace_ || clock_.elapsed() < kPaceMs) return;
        pace_();
        clock_.restart();
    }

  private:
    const Pace& pace_;
    QElapsedTimer clock_;
};

int rowHour(const LogRow& row) { return row.dated ? row.moment().time().hour() : 0; }

// Reads the whole file and splits it into lines: one read and one UTF-8 decode per file.
bool readLines(const QString& path, QStringList& lines, QString& error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = file.errorString();
        return false;
    }
    const QString text = QString::fromUtf8(file.readAll());
    lines = text.split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    for (QString& line : lines)
        if (line.endsWith(u'\r')) line.chop(1);
    return true;
}

QString sqlName(const QDate& day) {
    return QStringLiteral("Log ") + day.toString(QStringLiteral("yyyy-MM-dd"));
}

QString olderName(const QDate& day) {
    return QStringLiteral("Log %1-%2-%3")
        .arg(day.month(), 2, 10, QLatin1Char('0'))
        .arg(day.day(), 2, 10, QLatin1Char('0'))
        .arg(day.year());
}

}  // namespace

std::optional<QDate> dayOfLogName(const QString& fileName) {
    if (!fileName.startsWith(QLatin1String("Log ")) || fileName.size() != 14) return std::nullopt;
    const QString day = fileName.mid(4);
    QDate date = QDate::fromString(day, QStringLiteral("yyyy-MM-dd"));
    if (!date.isValid()) date = QDate::fromString(day, QStringLiteral("MM-dd-yyyy"));
    if (!date.isValid()) return std::nullopt;
    return date;
}

bool readLogFile(const QString& path, int fromHour, int belowHour, std::vector<LogRow>& rows,
                 QString& error, const Pace& pace) {
    QStringList lines;
    if (!readLines(path, lines, error)) return false;
    Pacer pacer(pace);
    rows.reserve(rows.size() + lines.size());
    for (const QString& line : lines) {
        pacer.turn();
        LogRow row = rowFromLine(line);
        const int hour = rowHour(row);
        const bool keep = belowHour < 0 ? hour >= fromHour : hour < belowHour;
        if (keep) rows.push_back(std::move(row));
    }
    return true;
}

bool readDayLog(const QString& path, int dayStartHour, std::vector<LogRow>& rows,
                QString& error, const Pace& pace) {
    if (!readLogFile(path, dayStartHour, -1, rows, error, pace)) return false;
    if (dayStartHour < 1) return true;
    const QFileInfo info(path);
    const auto day = dayOfLogName(info.fileName());
    if (!day) return true;
    const QString next = info.dir().filePath(sqlName(day->addDays(1)));
    if (!QFileInfo::exists(next)) return true;
    QString ignored;
    readLogFile(next, 0, dayStartHour, rows, ignored, pace);
    return true;
}

QString dayFile(const QString& logsFolder, const QDate& day) {
    const QDir logs(logsFolder);
    const QDir archive(logs.filePath(QStringLiteral("Archived Logs")));
    for (const QString& candidate :
         {logs.filePath(sqlName(day)), logs.filePath(olderName(day)),
          archive.filePath(sqlName(day)), archive.filePath(olderName(day))}) {
        if (QFileInfo(candidate).isFile()) return candidate;
    }
    return {};
}

bool readRange(const QString& logsFolder, const QDateTime& start, const QDateTime& end,
               std::vector<LogRow>& rows, QString& error, const Pace& pace) {
    if (!start.isValid() || !end.isValid() || start > end) return true;
    const qint64 first = start.toSecsSinceEpoch(), last = end.toSecsSinceEpoch();
    // Lines written just after midnight may carry the day before: the day after the end
    // is read too, as the range limits decide which lines are listed.
    for (QDate day = start.date(); day <= end.date().addDays(1); day = day.addDays(1)) {
        if (pace) pace();
        const QString path = dayFile(logsFolder, day);
        if (path.isEmpty()) continue;
        std::vector<LogRow> dayRows;
        if (!readLogFile(path, 0, -1, dayRows, error, pace)) return false;
        for (LogRow& row : dayRows)
            if (row.dated && row.when >= first && row.when <= last) rows.push_back(std::move(row));
    }
    return true;
}

}  // namespace logwindow
