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

// Reads the whole file: one read and one UTF-8 decode per file; its rows share the text.
bool readText(const QString& path, QString& text, QString& error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = file.errorString();
        return false;
    }
    text = QString::fromUtf8(file.readAll());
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

namespace {

// Appends the rows of the file's lines that `keep` accepts.
template <class Keep>
bool readRows(const QString& path, std::vector<LogRow>& rows, QString& error, const Pace& pace,
              Keep keep) {
    QString text;
    if (!readText(path, text, error)) return false;
    Pacer pacer(pace);
    const int size = static_cast<int>(text.size());
    for (int begin = 0; begin < size;) {
        pacer.turn();
        int end = static_cast<int>(text.indexOf(u'\n', begin));
        if (end < 0) end = size;
        const int next = end + 1;
        if (end > begin && text.at(end - 1) == u'\r') --end;
        LogRow row = rowFromText(text, begin, end);
        if (keep(row)) rows.push_back(std::move(row));
        begin = next;
    }
    return true;
}

}  // namespace

bool readLogFile(const QString& path, int fromHour, int belowHour, std::vector<LogRow>& rows,
                 QString& error, const Pace& pace) {
    return readRows(path, rows, error, pace, [&](const LogRow& row) {
        return belowHour < 0 ? row.hour >= fromHour : row.hour < belowHour;
    });
}

bool readDayLog(const QString& path, int dayStartHour, std::vector<LogRow>& rows, QString& error,
                const Pace& pace) {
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
        const auto inside = [&](const LogRow& row) {
            return row.dated && row.when >= first && row.when <= last;
        };
        if (!readRows(path, rows, error, pace, inside)) return false;
    }
    return true;
}

}  // namespace logwindow
