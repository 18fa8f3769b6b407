#include "logging/logwindow/LogRow.h"

#include <QLocale>
#include <algorithm>
#include <cstring>
#include <ctime>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "core/TR.h"
#include "core/encodedecode_date.h"
#include "platform/TimeSource.h"

namespace logwindow {

namespace {

// The code unit at `i` of a UTF-16 or a UTF-8 text: the fixed forms below are ASCII, so
// both read alike.
char16_t unitAt(QStringView text, qsizetype i) { return text[i].unicode(); }
char16_t unitAt(QByteArrayView text, qsizetype i) { return static_cast<unsigned char>(text[i]); }

template <class View>
int digitsAt(View text, int from, int count) {
    int value = 0;
    for (int i = from; i < from + count; ++i) {
        const char16_t c = unitAt(text, i);
        if (c < u'0' || c > u'9') return -1;
        value = value * 10 + (c - u'0');
    }
    return value;
}

// The SQL form the writer uses, read without the lenient parser's locale work.
template <class View>
std::optional<QDate> sqlDate(View text) {
    if (text.size() != 10 || unitAt(text, 4) != u'-' || unitAt(text, 7) != u'-')
        return std::nullopt;
    const int y = digitsAt(text, 0, 4), m = digitsAt(text, 5, 2), d = digitsAt(text, 8, 2);
    if (y < 0 || m < 0 || d < 0) return std::nullopt;
    const QDate date(y, m, d);
    if (!date.isValid()) return std::nullopt;
    return date;
}

std::optional<QDate> lenientDate(const QString& text) {
    QDateTime parsed;
    if (!encodedecode::ZuParseDate(text, parsed) || !parsed.isValid()) return std::nullopt;
    return parsed.date();
}

std::optional<QDate> fieldDate(QStringView text) {
    if (auto date = sqlDate(text)) return date;
    return lenientDate(text.toString());
}

// The lines of a day's log share their date, so the last SQL date read is kept with its
// bytes.
struct LastSqlDate {
    char bytes[10] = {};
    QDate date;
};

std::optional<QDate> fieldDate(QByteArrayView text) {
    thread_local LastSqlDate last;
    if (text.size() == 10 && last.date.isValid() && std::memcmp(last.bytes, text.data(), 10) == 0)
        return last.date;
    if (auto date = sqlDate(text)) {
        std::memcpy(last.bytes, text.data(), 10);
        last.date = *date;
        return date;
    }
    return lenientDate(QString::fromUtf8(text));
}

// The number at the start of a part, fraction dropped; 0 when it has none.
int leadingNumber(QStringView part) {
    part = part.trimmed();
    int value = 0;
    for (const QChar ch : part) {
        const char16_t c = ch.unicode();
        if (c < u'0' || c > u'9') break;
        value = value * 10 + (c - u'0');
        if (value > 100000) break;
    }
    return value;
}

// "23:10:00", "1:05:09 PM", "12:30:15 am": the time of day, 12-hour forms included.
QTime lenientTime(QStringView text) {
    int numbers[3] = {0, 0, 0};
    qsizetype from = 0;
    for (int part = 0; part < 3 && from <= text.size(); ++part) {
        qsizetype to = text.indexOf(u':', from);
        if (to < 0) to = text.size();
        numbers[part] = leadingNumber(text.mid(from, to - from));
        from = to + 1;
    }
    int h = numbers[0];
    const int m = numbers[1], s = numbers[2];
    bool am = false, pm = false;
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        am = am || c == u'a' || c == u'A';
        pm = pm || c == u'p' || c == u'P';
    }
    if (am && h == 12) h = 0;
    if (pm && h < 12) h += 12;
    return QTime(h % 24, m % 60, s % 60);
}

// A time of day as its parts, so the hot path makes no QTime calls to take them apart.
struct ClockTime {
    int h = 0, m = 0, s = 0;
    QTime time() const { return QTime::fromMSecsSinceStartOfDay(((h * 60 + m) * 60 + s) * 1000); }
};

ClockTime clockOf(const QTime& t) { return {t.hour(), t.minute(), t.second()}; }

// The writer's "HH:mm:ss" read straight from its digits.
template <class View>
std::optional<ClockTime> writerTime(View text) {
    if (text.size() != 8 || unitAt(text, 2) != u':' || unitAt(text, 5) != u':') return std::nullopt;
    const int h = digitsAt(text, 0, 2), m = digitsAt(text, 3, 2), s = digitsAt(text, 6, 2);
    if (h < 0 || m < 0 || s < 0 || h > 23 || m > 59 || s > 59) return std::nullopt;
    return ClockTime{h, m, s};
}

QTime fieldTime(QStringView text) {
    if (const auto clock = writerTime(text)) return clock->time();
    return lenientTime(text);
}

ClockTime fieldClock(QByteArrayView text) {
    if (const auto clock = writerTime(text)) return *clock;
    return clockOf(lenientTime(QString::fromUtf8(text)));
}

// The display forms of the current default locale, worked out again when it changes.
struct DisplayForms {
    QString locale, date, time;
};

const DisplayForms& displayForms() {
    thread_local DisplayForms forms;
    const QLocale locale;
    if (forms.locale != locale.name() || forms.date.isEmpty()) {
        forms.locale = locale.name();
        forms.date = locale.dateFormat(QLocale::ShortFormat);
        // The long time form without its time-zone name: hours, minutes and seconds.
        forms.time = locale.timeFormat(QLocale::LongFormat).remove(QLatin1Char('t')).trimmed();
    }
    return forms;
}

QString timeFormat() { return displayForms().time; }
QString dateFormat() { return displayForms().date; }

}  // namespace

QStringList columnHeadings() {
    return {TR::TRDate(),     TR::TRTime(),      TR::TRTitle(),         TR::TRArtist(),
            TR::TRAlbum(),    TR::TRYear(),      TR::TRCategories(),    TR::TRNotes(),
            TR::TRLength(),   TR::TRPlays(),     TR::TRRelatedArtist(), TR::TRComposer(),
            TR::TRLyricist(), TR::TRPublisher(), TR::TRRecordID(),      TR::TRPath(),
            TR::TRUniqueID(), TR::TRBPM(),       TR::TRColor()};
}

std::optional<QDateTime> lineMoment(QStringView dateField, QStringView timeField) {
    const auto date = fieldDate(dateField);
    if (!date) return std::nullopt;
    return QDateTime(*date, fieldTime(timeField));
}

namespace {

// Seconds since the epoch of a local date and time of day. Local-time conversion through
// mktime reads the time-zone file each time, so a day's midnight and the next are
// remembered (the next becomes the midnight of the following day as the days go by): on a
// day of 24 hours the time follows from midnight, and only days when the clocks change
// convert each line's time (a change may fall inside an hour, as at Lord Howe).
qint64 localMidnight(const QDate& date) { return QDateTime(date, QTime(0, 0)).toSecsSinceEpoch(); }

// The midnight a day after `midnight` (that of `date`) when the day has 24 hours: the clock
// then reads 00:00:00 of the next date with the zone's offset unchanged. localtime_r does
// not read the time-zone file again, unlike the conversion the other way.
std::optional<qint64> regularNextMidnight(qint64 midnight, const QDate& date) {
    const std::time_t from = midnight, to = midnight + 86400;
    std::tm start{}, next{};
    if (!localtime_r(&from, &start) || !localtime_r(&to, &next)) return std::nullopt;
    const QDate day = date.addDays(1);
    const bool atMidnight = next.tm_hour == 0 && next.tm_min == 0 && next.tm_sec == 0;
    const bool onNextDay = next.tm_year + 1900 == day.year() && next.tm_mon + 1 == day.month() &&
                           next.tm_mday == day.day();
    if (start.tm_gmtoff != next.tm_gmtoff || !atMidnight || !onNextDay) return std::nullopt;
    return to;
}

qint64 localSeconds(const QDate& date, const ClockTime& t) {
    thread_local QDate day;
    thread_local qint64 midnight = 0, nextMidnight = 0;
    thread_local bool regularDay = true;
    if (date != day) {
        midnight = day.isValid() && date == day.addDays(1) ? nextMidnight : localMidnight(date);
        if (const auto next = regularNextMidnight(midnight, date)) {
            nextMidnight = *next;
            regularDay = true;
        } else {
            nextMidnight = localMidnight(date.addDays(1));
            regularDay = nextMidnight - midnight == 86400;
        }
        day = date;
    }
    if (regularDay) return midnight + (t.h * 60 + t.m) * 60 + t.s;
    return QDateTime(date, t.time()).toSecsSinceEpoch();
}

// Gives a row the moment of its Date and Time fields.
void setMoment(LogRow& row, QByteArrayView dateField, QByteArrayView timeField) {
    const auto date = fieldDate(dateField);
    if (!date) return;
    const ClockTime t = fieldClock(timeField);
    row.when = localSeconds(*date, t);
    row.hour = t.h;
    row.day = *date;
    row.time = t.time();
    row.dated = true;
}

// A line without a readable date stands at the moment it is read: its hour is the current
// hour, so that a day start after midnight does not drop it as a line of the small hours.
void setReadingMoment(LogRow& row) {
    const QDateTime now = platform::currentDateTime();
    row.when = now.toSecsSinceEpoch();
    row.hour = now.time().hour();
}

// Calls `each` with the line's fields in order, up to the last kept; it returns false to
// stop.
template <class Each>
void forEachField(const LogRow& row, Each each) {
    const char* p = row.text.constData() + row.begin;
    const char* const end = row.text.constData() + row.end;
    for (int column = 0; column < kLogColumns; ++column) {
        const auto* tab = static_cast<const char*>(std::memchr(p, '\t', std::size_t(end - p)));
        const char* const fieldEnd = tab ? tab : end;
        if (!each(column, QByteArrayView(p, fieldEnd - p)) || !tab) return;
        p = tab + 1;
    }
}

// The first TAB or LF at or after `p`, or `end`. Sixteen bytes at a time where SSE2 is
// there: most fields are shorter, but a line's last field may run long.
const char* nextBreak(const char* p, const char* end) {
#if defined(__SSE2__)
    const __m128i tab = _mm_set1_epi8('\t'), lf = _mm_set1_epi8('\n');
    for (; end - p >= 16; p += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const int hits =
            _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(bytes, tab), _mm_cmpeq_epi8(bytes, lf)));
        if (hits != 0) return p + __builtin_ctz(static_cast<unsigned>(hits));
    }
#endif
    while (p < end && *p != '\t' && *p != '\n') ++p;
    return p;
}

}  // namespace

QByteArrayView LogRow::cellBytes(int column) const {
    QByteArrayView cell;
    forEachField(*this, [&](int c, QByteArrayView field) {
        if (c == column) cell = field;
        return c < column;
    });
    return cell;
}

int LogRow::fieldCount() const {
    int count = 0;
    forEachField(*this, [&](int, QByteArrayView) {
        ++count;
        return true;
    });
    return count;
}

QStringList LogRow::cells() const {
    QStringList out;
    out.reserve(kLogColumns);
    forEachField(*this, [&](int, QByteArrayView field) {
        out.append(QString::fromUtf8(field));
        return true;
    });
    return out;
}

LogRow rowFromLine(const QString& line) {
    LogRow row;
    row.text = line.toUtf8();
    row.end = static_cast<int>(row.text.size());
    // Only TABs cut the line: it is one line whatever it holds.
    if (row.fieldCount() >= 2) setMoment(row, row.cellBytes(ColDate), row.cellBytes(ColTime));
    if (!row.dated) setReadingMoment(row);
    return row;
}

int readRowAt(const QByteArray& text, int begin, LogRow& row) {
    row.text = text;
    const char* const bytes = text.constData();
    const char* const textEnd = bytes + text.size();
    // The TABs after the Date and Time fields are met on the way to the line's LF.
    const char* tabs[2] = {nullptr, nullptr};
    const char* p = bytes + begin;
    for (int found = 0; found < 2; ++found) {
        p = nextBreak(p, textEnd);
        if (p == textEnd || *p == '\n') break;
        tabs[found] = p++;
    }
    const char* lf = p;
    if (lf < textEnd && *lf != '\n') {
        lf = static_cast<const char*>(std::memchr(p, '\n', std::size_t(textEnd - p)));
        if (!lf) lf = textEnd;
    }
    row.begin = begin;
    row.end = static_cast<int>(lf - bytes);
    if (row.end > begin && bytes[row.end - 1] == '\r') --row.end;
    if (tabs[0]) {
        const char* const timeEnd = tabs[1] ? tabs[1] : bytes + row.end;
        setMoment(row, QByteArrayView(bytes + begin, tabs[0]),
                  QByteArrayView(tabs[0] + 1, timeEnd));
    }
    if (!row.dated) setReadingMoment(row);
    return static_cast<int>(lf - bytes) + 1;
}

std::optional<QDateTime> FormatLogDataAndReturnDate(QStringList& fields) {
    if (fields.size() < 2) return std::nullopt;
    LogRow row = rowFromLine(fields.join(u'\t'));
    const auto at = lineMoment(fields[0], fields[1]);
    if (at) {
        row.when = at->toSecsSinceEpoch();
        row.dated = true;
        fields[ColDate] = displayCell(row, ColDate);
    }
    fields[ColTime] = QLocale().toString(fieldTime(fields[ColTime]), timeFormat());
    if (fields.size() > ColLength) fields[ColLength] = displayCell(row, ColLength);
    return at;
}

QString displayCell(const LogRow& row, int column) {
    const QString text = row.cell(column);
    switch (column) {
        case ColDate:
            return row.dated ? QLocale().toString(row.day, dateFormat()) : text;
        case ColTime:
            if (!row.dated) return text;
            return QLocale().toString(row.time, timeFormat());
        case ColLength:
            return text == QLatin1String("native") ? TR::TRNative() : text;
        default:
            return text;
    }
}

QStringList displayCells(const LogRow& row) {
    QStringList cells;
    cells.reserve(kLogColumns);
    for (int c = 0; c < kLogColumns; ++c) cells.append(displayCell(row, c));
    return cells;
}

}  // namespace logwindow
