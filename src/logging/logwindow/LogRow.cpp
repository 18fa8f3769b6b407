#include "logging/logwindow/LogRow.h"

#include <QLocale>
#include <algorithm>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "core/TR.h"
#include "core/encodedecode_date.h"

namespace logwindow {

namespace {

int digitsAt(QStringView text, int from, int count) {
    int value = 0;
    for (int i = from; i < from + count; ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9') return -1;
        value = value * 10 + (c - u'0');
    }
    return value;
}

// The SQL form the writer uses, read without the lenient parser's locale work.
std::optional<QDate> sqlDate(QStringView text) {
    if (text.size() != 10 || text[4] != u'-' || text[7] != u'-') return std::nullopt;
    const int y = digitsAt(text, 0, 4), m = digitsAt(text, 5, 2), d = digitsAt(text, 8, 2);
    const QDate date(y, m, d);
    if (y < 0 || m < 0 || d < 0 || !date.isValid()) return std::nullopt;
    return date;
}

std::optional<QDate> fieldDate(QStringView text) {
    if (auto date = sqlDate(text)) return date;
    QDateTime parsed;
    if (!encodedecode::ZuParseDate(text.toString(), parsed) || !parsed.isValid())
        return std::nullopt;
    return parsed.date();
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

// The writer's "HH:mm:ss" read straight from its digits; other forms go the lenient way.
QTime fieldTime(QStringView text) {
    if (text.size() == 8 && text[2] == u':' && text[5] == u':') {
        const int h = digitsAt(text, 0, 2), m = digitsAt(text, 3, 2), s = digitsAt(text, 6, 2);
        if (h >= 0 && m >= 0 && s >= 0 && h < 24 && m < 60 && s < 60) return QTime(h, m, s);
    }
    return lenientTime(text);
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

// Seconds since the epoch of a local date and hour. Local-time conversion reads the time
// zone each time, so a day's midnight and the next are remembered (the next becomes the
// midnight of the following day as the days go by): on a day of 24 hours the hours follow
// from midnight, and only days when the clocks change convert each hour.
qint64 localMidnight(const QDate& date) { return QDateTime(date, QTime(0, 0)).toSecsSinceEpoch(); }

qint64 hourStart(const QDate& date, int hour) {
    thread_local QDate day;
    thread_local qint64 midnight = 0, nextMidnight = 0;
    thread_local bool regularDay = true;
    if (date != day) {
        midnight = day.isValid() && date == day.addDays(1) ? nextMidnight : localMidnight(date);
        nextMidnight = localMidnight(date.addDays(1));
        day = date;
        regularDay = nextMidnight - midnight == 86400;
    }
    if (regularDay) return midnight + hour * 3600;
    return QDateTime(date, QTime(hour, 0)).toSecsSinceEpoch();
}

// Gives a row with its fields cut the moment of its Date and Time fields.
void setMoment(LogRow& row) {
    if (row.fieldCount < 2) return;
    const auto date = fieldDate(row.cellView(ColDate));
    if (!date) return;
    const QTime t = fieldTime(row.cellView(ColTime));
    row.when = hourStart(*date, t.hour()) + t.minute() * 60 + t.second();
    row.hour = t.hour();
    row.day = *date;
    row.time = t;
    row.dated = true;
}

// The first TAB or LF at or after `p`, or `end`. Eight characters at a time where SSE2 is
// there: most fields and lines are longer than that.
const char16_t* nextBreak(const char16_t* p, const char16_t* end) {
#if defined(__SSE2__)
    const __m128i tab = _mm_set1_epi16(u'\t'), lf = _mm_set1_epi16(u'\n');
    for (; end - p >= 8; p += 8) {
        const __m128i chars = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const int hits = _mm_movemask_epi8(
            _mm_or_si128(_mm_cmpeq_epi16(chars, tab), _mm_cmpeq_epi16(chars, lf)));
        if (hits != 0) return p + (__builtin_ctz(static_cast<unsigned>(hits)) >> 1);
    }
#endif
    while (p < end && *p != u'\t' && *p != u'\n') ++p;
    return p;
}

}  // namespace

QStringList LogRow::cells() const {
    QStringList out;
    out.reserve(fieldCount);
    for (int c = 0; c < fieldCount; ++c) out.append(cell(c));
    return out;
}

LogRow rowFromLine(const QString& line) {
    return rowFromText(line, 0, static_cast<int>(line.size()));
}

LogRow rowFromText(const QString& text, int begin, int end) {
    LogRow row;
    row.text = text;
    const QChar* chars = text.constData();
    int start = begin;
    row.starts[0] = begin;
    while (row.fieldCount < kLogColumns) {
        int tab = start;
        while (tab < end && chars[tab] != u'\t') ++tab;
        row.starts[++row.fieldCount] = tab + 1;
        if (tab >= end) break;
        start = tab + 1;
    }
    setMoment(row);
    return row;
}

int readRowAt(const QString& text, int begin, LogRow& row) {
    row.text = text;
    const auto* const chars = reinterpret_cast<const char16_t*>(text.constData());
    const char16_t* const textEnd = chars + text.size();
    const char16_t* p = chars + begin;
    row.starts[0] = begin;
    row.fieldCount = 0;
    // One scan to the line's LF: each TAB on the way closes a field, up to the last kept.
    for (;;) {
        p = nextBreak(p, textEnd);
        if (p == textEnd || *p == u'\n') break;
        if (row.fieldCount < kLogColumns - 1) row.starts[++row.fieldCount] = int(p - chars) + 1;
        ++p;
    }
    const int next = int(p - chars) + 1;
    int end = int(p - chars);
    if (end > begin && chars[end - 1] == u'\r') --end;
    // The last field runs to the line's end, or to the TAB after it when more follow.
    if (row.fieldCount == kLogColumns - 1) {
        const int last = row.starts[row.fieldCount];
        const char16_t* tab = std::find(chars + last, chars + end, u'\t');
        end = int(tab - chars);
    }
    row.starts[++row.fieldCount] = end + 1;
    setMoment(row);
    return next;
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
