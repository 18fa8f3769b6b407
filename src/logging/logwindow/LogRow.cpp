#include "logging/logwindow/LogRow.h"

#include <QLocale>

#include "core/TR.h"
#include "core/encodedecode_date.h"

namespace logwindow {

namespace {

int digitsAt(const QString& text, int from, int count) {
    int value = 0;
    for (int i = from; i < from + count; ++i) {
        const QChar c = text[i];
        if (!c.isDigit()) return -1;
        value = value * 10 + c.digitValue();
    }
    return value;
}

// The SQL form the writer uses, read without the lenient parser's locale work.
std::optional<QDate> sqlDate(const QString& text) {
    if (text.size() != 10 || text[4] != u'-' || text[7] != u'-') return std::nullopt;
    const int y = digitsAt(text, 0, 4), m = digitsAt(text, 5, 2), d = digitsAt(text, 8, 2);
    const QDate date(y, m, d);
    if (y < 0 || m < 0 || d < 0 || !date.isValid()) return std::nullopt;
    return date;
}

std::optional<QDate> fieldDate(const QString& text) {
    if (auto date = sqlDate(text)) return date;
    QDateTime parsed;
    if (!encodedecode::ZuParseDate(text, parsed) || !parsed.isValid()) return std::nullopt;
    return parsed.date();
}

// The number at the start of a part, fraction dropped; 0 when it has none.
int leadingNumber(QStringView part) {
    part = part.trimmed();
    int value = 0;
    for (const QChar c : part) {
        if (!c.isDigit()) break;
        value = value * 10 + c.digitValue();
        if (value > 100000) break;
    }
    return value;
}

// "23:10:00", "1:05:09 PM", "12:30:15 am": the time of day, 12-hour forms included.
QTime fieldTime(const QString& text) {
    const auto parts = QStringView(text).split(u':');
    int h = parts.size() > 0 ? leadingNumber(parts[0]) : 0;
    const int m = parts.size() > 1 ? leadingNumber(parts[1]) : 0;
    const int s = parts.size() > 2 ? leadingNumber(parts[2]) : 0;
    if (text.contains(u'a', Qt::CaseInsensitive) && h == 12) h = 0;
    if (text.contains(u'p', Qt::CaseInsensitive) && h < 12) h += 12;
    return QTime(h % 24, m % 60, s % 60);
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
    return {TR::TRDate(),     TR::TRTime(),       TR::TRTitle(),         TR::TRArtist(),
            TR::TRAlbum(),    TR::TRYear(),       TR::TRCategories(),    TR::TRNotes(),
            TR::TRLength(),   TR::TRPlays(),      TR::TRRelatedArtist(), TR::TRComposer(),
            TR::TRLyricist(), TR::TRPublisher(),  TR::TRRecordID(),      TR::TRPath(),
            TR::TRUniqueID(), TR::TRBPM(),        TR::TRColor()};
}

std::optional<QDateTime> lineMoment(const QString& dateField, const QString& timeField) {
    const auto date = fieldDate(dateField);
    if (!date) return std::nullopt;
    return QDateTime(*date, fieldTime(timeField));
}

LogRow rowFromLine(const QString& line) {
    LogRow row;
    row.cells = line.split(u'\t');
    if (row.cells.size() >= 2) {
        if (const auto at = lineMoment(row.cells[0], row.cells[1])) {
            row.when = at->toSecsSinceEpoch();
            row.dated = true;
        }
    }
    return row;
}

std::optional<QDateTime> FormatLogDataAndReturnDate(QStringList& fields) {
    if (fields.size() < 2) return std::nullopt;
    LogRow row;
    row.cells = fields;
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
            return row.dated ? QLocale().toString(row.moment().date(), dateFormat()) : text;
        case ColTime:
            if (!row.dated) return text;
            return QLocale().toString(row.moment().time(), timeFormat());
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
