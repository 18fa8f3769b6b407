#include "logging/logwindow/LogFiles.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <cstring>

namespace logwindow {

namespace {

constexpr qint64 kPaceMs = 20;

// Lines read between looks at the clock: reading the clock costs more than a short line.
constexpr int kLinesPerLook = 64;

// Calls the pace callback when its interval has passed since the last call.
class Pacer {
  public:
    explicit Pacer(const Pace& pace) : pace_(pace) { clock_.start(); }
    void turn() {
        if (!pace_ || ++lines_ < kLinesPerLook) return;
        lines_ = 0;
        if (clock_.elapsed() < kPaceMs) return;
        pace_();
        clock_.restart();
    }

  private:
    const Pace& pace_;
    QElapsedTimer clock_;
    int lines_ = 0;
};

// A log file's UTF-8 text and how many lines it holds (counted to reserve the rows up
// front).
struct LogText {
    QByteArray text;
    std::size_t lines = 0;
};

std::size_t lineCount(const QByteArray& bytes) {
    std::size_t lines = 0;
    const char* p = bytes.constData();
    const char* const end = p + bytes.size();
    while (const void* lf = std::memchr(p, '\n', static_cast<std::size_t>(end - p))) {
        ++lines;
        p = static_cast<const char*>(lf) + 1;
    }
    return p < end ? lines + 1 : lines;
}

// Reads the whole file in one read; its rows share the bytes and decode a cell when asked.
bool readText(const QString& path, LogText& log, QString& error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = file.errorString();
        return false;
    }
    log.text = file.readAll();
    log.lines = lineCount(log.text);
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

// Appends the rows of the text's lines that `keep` accepts, each row made in its place.
template <class Keep>
void appendRows(const QByteArray& text, std::vector<LogRow>& rows, Pacer& pacer, Keep keep) {
    const int size = static_cast<int>(text.size());
    for (int begin = 0; begin < size;) {
        pacer.turn();
        LogRow& row = rows.emplace_back();
        begin = readRowAt(text, begin, row);
        if (!keep(row)) rows.pop_back();
    }
}

}  // namespace

bool readLogFile(const QString& path, int fromHour, int belowHour, std::vector<LogRow>& rows,
                 QString& error, const Pace& pace) {
    LogText log;
    if (!readText(path, log, error)) return false;
    rows.reserve(rows.size() + log.lines);
    Pacer pacer(pace);
    appendRows(log.text, rows, pacer, [&](const LogRow& row) {
        return belowHour < 0 ? row.hour >= fromHour : row.hour < belowHour;
    });
    return true;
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
    // Lines written just after midnight may carry the day before: the day after the end
    // is read too, as the range limits decide which lines are listed. The files are read
    // first, so the rows of all their lines are reserved at once.
    std::vector<LogText> logs;
    bool readAll = true;
    for (QDate day = start.date(); day <= end.date().addDays(1); day = day.addDays(1)) {
        if (pace) pace();
        const QString path = dayFile(logsFolder, day);
        if (path.isEmpty()) continue;
        LogText log;
        if (!readText(path, log, error)) {
            readAll = false;
            break;
        }
        logs.push_back(std::move(log));
    }
    std::size_t lines = 0;
    for (const LogText& log : logs) lines += log.lines;
    rows.reserve(rows.size() + lines);

    const qint64 first = start.toSecsSinceEpoch(), last = end.toSecsSinceEpoch();
    const auto inside = [&](const LogRow& row) {
        return row.dated && row.when >= first && row.when <= last;
    };
    Pacer pacer(pace);
    for (LogText& log : logs) {
        appendRows(log.text, rows, pacer, inside);
        log.text = QByteArray();  // the kept rows hold the text now
    }
    return readAll;
}

}  // namespace logwindow
