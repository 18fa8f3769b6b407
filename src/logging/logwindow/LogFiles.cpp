#include "logging/logwindow/LogFiles.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// The LFs counted sixteen bytes at a time where SSE2 is there: each byte lane counts its
// LFs up to 255, then the lanes are summed.
std::size_t lineCount(const QByteArray& bytes) {
    const char* p = bytes.constData();
    const char* const end = p + bytes.size();
    std::size_t lfs = 0;
#if defined(__SSE2__)
    const __m128i lf = _mm_set1_epi8('\n'), zero = _mm_setzero_si128();
    const auto laneSum = [&](__m128i lanes) {
        const __m128i sums = _mm_sad_epu8(lanes, zero);
        return static_cast<std::size_t>(_mm_cvtsi128_si64(sums) +
                                        _mm_cvtsi128_si64(_mm_unpackhi_epi64(sums, sums)));
    };
    while (end - p >= 16) {
        __m128i lanes = zero;
        for (int round = 0; round < 255 && end - p >= 16; ++round, p += 16) {
            const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
            lanes = _mm_sub_epi8(lanes, _mm_cmpeq_epi8(chunk, lf));
        }
        lfs += laneSum(lanes);
    }
#endif
    for (; p < end; ++p) lfs += *p == '\n';
    return bytes.isEmpty() || bytes.endsWith('\n') ? lfs : lfs + 1;
}

QString readFailure(const QString& path) {
    QString text = QStringLiteral("There was an error reading file \u201C") +
                   QFileInfo(path).fileName() + QStringLiteral("\u201D.");
    if (const int number = openErrorNumber(path))
        text += QStringLiteral(" (error ") + QString::number(number) + u')';
    return text;
}

// Reads the whole file in one read; its rows share the bytes and decode a cell when asked.
bool readText(const QString& path, LogText& log, QString& error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = readFailure(path);
        return false;
    }
    log.text = file.readAll();
    log.lines = lineCount(log.text);
    return true;
}

// "Log 2024-03-07", its digits set by hand for the years of four digits.
QString sqlName(const QDate& day) {
    const int y = day.year(), m = day.month(), d = day.day();
    if (y < 0 || y > 9999)
        return QStringLiteral("Log ") + day.toString(QStringLiteral("yyyy-MM-dd"));
    QString name = QStringLiteral("Log 0000-00-00");
    QChar* digits = name.data() + 4;
    const auto put = [](QChar* at, int value, int count) {
        for (int i = count - 1; i >= 0; --i, value /= 10) at[i] = QChar(u'0' + value % 10);
    };
    put(digits, y, 4);
    put(digits + 5, m, 2);
    put(digits + 8, d, 2);
    return name;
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

int openErrorNumber(const QString& path) {
    if (path.isEmpty()) return ENOENT;
    QFile file(path);
    errno = 0;
    return file.open(QIODevice::ReadOnly) ? 0 : errno;
}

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
    const QString current = sqlName(day);
    // Most days are in the Logs folder under the current name: the other names are made
    // only when it is not there.
    const QString candidate = logs.filePath(current);
    if (QFileInfo(candidate).isFile()) return candidate;
    const QString older = olderName(day);
    const QDir archive(logs.filePath(QStringLiteral("Archived Logs")));
    for (const QString& other :
         {logs.filePath(older), archive.filePath(current), archive.filePath(older)}) {
        if (QFileInfo(other).isFile()) return other;
    }
    return {};
}

bool readRange(const QString& logsFolder, const QDateTime& start, const QDateTime& end,
               std::vector<LogRow>& rows, QString& error, const Pace& pace) {
    if (!start.isValid() || !end.isValid() || start > end) return true;
    // The days from the start's up to the first whose moment (the start's time of day on
    // that day) lies after the end: lines written just after midnight may carry the day
    // before, and the range limits decide which lines are listed. The files are read first,
    // so the rows of all their lines are reserved at once.
    std::vector<LogText> logs;
    bool readAll = true;
    for (int n = 0;; ++n) {
        if (pace) pace();
        const QDateTime moment = start.addDays(n);
        const QString path = dayFile(logsFolder, moment.date());
        if (!path.isEmpty()) {
            LogText log;
            if (!readText(path, log, error)) {
                readAll = false;
                break;
            }
            logs.push_back(std::move(log));
        }
        if (moment > end) break;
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
