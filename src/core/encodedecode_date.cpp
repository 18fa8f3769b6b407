/*
 * Turns loosely written dates into QDateTime by trying strict readings before lenient ones.
 * ZuParseDate rewrites compact forms to SQL form for setFromSqlDate, then sorts three numeric
 * parts into year, month and day for that same function, and leaves what remains to platformParse.
 * Each successful reading passes through one final adjustment of the century. parseTimeDate and
 * ZuParseBadSQLDateTime split their text, give the date part to ZuParseDate and the time part to
 * parseTime, and join the results. Nothing is kept between calls.
 */
#include "core/encodedecode_date.h"

#include <QLocale>
#include <QStringList>
#include <QTime>

#include "core/CatchAll.h"
#include "core/encodedecode_text.h"
#include "core/encodedecode_time.h"
#include "platform/TimeSource.h"
#include "platform/text/UnicodeText.h"

namespace encodedecode {

namespace {

bool allDigits(QStringView s) {
    if (s.isEmpty()) return false;
    for (QChar c : s) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    }
    return true;
}

// Sets `date` from an SQL date ("2024-3-15"), with the time when one follows the date
// ("2024-03-15 10:15:00"). Fails on a month above 12 or a day beyond its month.
bool setFromSqlDate(const QString& text, QDateTime& date) {
    const QStringList fields = text.split(QLatin1Char('-'));
    if (fields.size() < 3) return false;
    const QString year = fields[0].trimmed();
    const QString month = fields[1].trimmed();
    // Dashes after the second one are put back, so that they count as text after the day and not
    // as further fields.
    QString rest = fields.mid(2).join(QLatin1Char('-')).trimmed();
    qsizetype dayLength = 0;
    while (dayLength < rest.size() && rest[dayLength].isDigit()) ++dayLength;
    const QString day = rest.left(dayLength);
    rest = rest.mid(dayLength);
    // The isDigit loop above also takes digits of other scripts; allDigits refuses them here. The
    // length limits keep toInt from overflowing.
    if (!allDigits(year) || year.size() > 6 || !allDigits(month) || month.size() > 2 ||
        !allDigits(day) || day.size() > 2)
        return false;
    if (!rest.isEmpty() && !rest.startsWith(QLatin1Char(' '))) return false;
    const QDate d(year.toInt(), month.toInt(), day.toInt());
    if (!d.isValid()) return false;
    QTime t(0, 0);
    // A time in another form, such as "10:15", is passed over and the date stands at midnight.
    const QTime parsed = QTime::fromString(rest.trimmed(), QStringLiteral("HH:mm:ss"));
    if (parsed.isValid()) t = parsed;
    date = QDateTime(d, t);
    return true;
}

// "yyyy-MM-dd HH:mm:ss" from the date digits at `d` and the time digits at `t`.
QString sqlDateTime(const QString& s, qsizetype d, qsizetype t) {
    // For "20240315T101500" the time starts at 9, for "20240315101500" at 8. The callers check the
    // length first, since mid gives short or empty fields beyond the end.
    return s.mid(d, 4) + QLatin1Char('-') + s.mid(d + 4, 2) + QLatin1Char('-') + s.mid(d + 6, 2) +
           QLatin1Char(' ') + s.mid(t, 2) + QLatin1Char(':') + s.mid(t + 2, 2) + QLatin1Char(':') +
           s.mid(t + 4, 2);
}

// Forms tried by the locale's own reader: its numeric and written forms, then a few
// written forms in its month names and in English.
bool platformParse(const QString& text, QDate& out) {
    const QLocale locale;
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    static const char* const written[] = {"d MMM yyyy",   "d MMMM yyyy", "d. MMM yyyy",
                                          "d. MMMM yyyy", "MMM d, yyyy", "MMMM d, yyyy",
                                          "MMM d yyyy",   "MMMM d yyyy"};
    // The user's locale comes first, so a text that both locales can read follows the user's order
    // of day and month.
    for (const QLocale& l : {locale, english}) {
        for (auto f : {QLocale::ShortFormat, QLocale::LongFormat}) {
            const QDate d = l.toDate(text, f);
            if (d.isValid()) {
                out = d;
                return true;
            }
        }
        for (const char* f : written) {
            const QDate d = l.toDate(text, QString::fromLatin1(f));
            if (d.isValid()) {
                out = d;
                return true;
            }
        }
    }
    return false;
}

}  // namespace

bool ZuParseDate(const QByteArray& bytes, QDateTime& date) {
    // Valid UTF-8 is read as such; anything else as the text of undeclared encoding it is.
    const QString text =
        platform::isValidUtf8(bytes) ? QString::fromUtf8(bytes) : ZuGuessUTF8orMacRoman(bytes);
    return ZuParseDate(text, date);
}

bool ZuParseDate(const QString& input, QDateTime& date) {
    QString text = input.trimmed();
    if (text.size() < 5) return false;

    static const char* const weekdays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    // A weekday abbreviation anywhere in the text, even inside a longer word, refuses it: "Fri 15
    // Mar 2024" is not taken as a date.
    for (const char* day : weekdays) {
        if (text.contains(QLatin1String(day), Qt::CaseInsensitive)) return false;
    }

    // ISO basic form "20240315T101500" (and 20 characters with five more dropped).
    const qsizetype t = text.indexOf(QLatin1Char('t'), 0, Qt::CaseInsensitive);
    if (t == 8 && (text.size() == 15 || text.size() == 20)) text = sqlDateTime(text, 0, 9);

    // Compact forms, only from 2024 on (older numbers of that length are not taken as dates).
    if (text.size() == 14 && leadingNumber(text) > 2.024e13) {
        // 20240315101500 is above 20240000000000 and becomes "2024-03-15 10:15:00"; 20231231235959
        // is below and stays as it is.
        text = sqlDateTime(text, 0, 8);
    } else if (text.size() == 8 && leadingNumber(text) > 2.024e7) {
        text = text.left(4) + QLatin1Char('-') + text.mid(4, 2) + QLatin1Char('-') + text.mid(6, 2);
    }

    bool read = false;
    const qsizetype dash = text.indexOf(QLatin1Char('-'));
    // Dashes at 4 and 7 need a month of two characters. "2024-3-15" does not fit and is read as
    // three parts below.
    if (dash == 4 && text.indexOf(QLatin1Char('-'), dash + 1) == 7)
        read = setFromSqlDate(text, date);

    if (!read) {
        // The limit applies only to texts the SQL reading did not take, so a full date with time
        // is not affected. It also bounds what platformParse gets to see.
        if (text.size() > 16) return false;
        // The separators are changed in a copy, because platformParse is to see the text as
        // written. A time adds parts: "3/15/24 10:15" splits into four and goes on to the locale's
        // reader.
        QString dashed = text;
        for (QChar sep : {QLatin1Char('.'), QLatin1Char('/'), QLatin1Char('\\'), QLatin1Char('|'),
                          QLatin1Char(','), QLatin1Char(':'), QLatin1Char('\''), QLatin1Char(';'),
                          QLatin1Char('_')})
            dashed.replace(sep, QLatin1Char('-'));
        const QStringList parts = dashed.split(QLatin1Char('-'));
        if (parts.size() == 3) {
            // The order of the locale's numeric dates, from its short date of 3 February 2001.
            const QString sample = QLocale().toString(QDate(2001, 2, 3), QLocale::ShortFormat);
            // In the sample "2/3/01" month, day and year stand at 0, 2 and 5, so the month comes
            // first; in "03.02.01" they stand at 4, 1 and 7, so the day does.
            const qsizetype monthPos = sample.indexOf(QLatin1Char('2'));
            const qsizetype dayPos = sample.indexOf(QLatin1Char('3'));
            const qsizetype yearPos = sample.indexOf(QLatin1Char('1'));
            const bool yearFirst = yearPos < monthPos || parts[0].size() == 4;
            bool monthFirst = monthPos < dayPos;
            // A value above 12 cannot be a month; a part's place is that of the first part
            // with the same text.
            for (const QString& part : parts) {
                const qsizetype place = parts.indexOf(part);
                const bool above12 = leadingNumber(part) > 12;
                if (!above12) continue;
                // In a month-first locale "25/12/2023" has 25 at place 0, which turns the order
                // round to 25 December. In "2023.13.1" the 13 at place 1 follows the year and must
                // be the day, giving 13 January. If both values are above 12, setFromSqlDate
                // refuses the result.
                if (yearFirst) {
                    if (place == 1) monthFirst = false;
                    if (place == 2) monthFirst = true;
                } else {
                    if (place == 0) monthFirst = false;
                    if (place == 1) monthFirst = true;
                }
            }
            QString year;
            QString month;
            QString day;
            if (yearFirst) {
                year = parts[0];
                month = monthFirst ? parts[1] : parts[2];
                day = monthFirst ? parts[2] : parts[1];
            } else {
                year = parts[2];
                month = monthFirst ? parts[0] : parts[1];
                day = monthFirst ? parts[1] : parts[0];
            }
            const double yearNumber = leadingNumber(year);
            if (yearNumber < 100) year = QString::number(2000 + truncatedWhole(yearNumber));
            read = setFromSqlDate(year + QLatin1Char('-') + month + QLatin1Char('-') + day, date);
        }
    }

    if (!read) {
        if (text.contains(QChar(0))) return false;
        // Each retry gives the text one uniform separator, building on the attempt before:
        // "5.Mar-2024" is tried as written, then as "5/Mar/2024", "5.Mar.2024" and "5-Mar-2024",
        // until one is read.
        QString attempt = text;
        QDate d;
        bool ok = platformParse(attempt, d);
        if (!ok) {
            attempt.replace(QLatin1Char('.'), QLatin1Char('/'))
                .replace(QLatin1Char('-'), QLatin1Char('/'));
            ok = platformParse(attempt, d);
        }
        if (!ok) {
            attempt.replace(QLatin1Char('/'), QLatin1Char('.'));
            ok = platformParse(attempt, d);
        }
        if (!ok) {
            attempt.replace(QLatin1Char('.'), QLatin1Char('-'));
            ok = platformParse(attempt, d);
        }
        if (!ok) return false;
        date = QDateTime(d, QTime(0, 0));
    }

    // Years of one or two digits end between 1981 and 2080.
    QDate d = date.date();
    // The year 24 of "0024-03-15" becomes 2024, and 2099, made above from "99", becomes 1999. The
    // upper limit holds for years written in full too: 2090 becomes 1990.
    if (d.year() < 100) d = d.addYears(2000);
    if (d.year() > 2080) d = d.addYears(-100);
    date = QDateTime(d, date.time());
    return true;
}

std::optional<QDateTime> parseTimeDate(const QString& text) {
    return catchAll(
        "encodedecode.parseTimeDate",
        [&]() -> std::optional<QDateTime> {
            if (text.isEmpty() || text[0] < QLatin1Char('0') || text[0] > QLatin1Char('9'))
                return std::nullopt;
            if (!text.contains(QLatin1Char(':')) && !text.contains(QLatin1Char('.')))
                return std::nullopt;
            if (!text.contains(QLatin1Char(','))) return parseTime(text);

            QString datePart = text.section(QLatin1Char(','), 1, 1).trimmed();
            // "05-01" has no year; with the current one in front it has the SQL shape that
            // ZuParseDate reads first.
            if (datePart.size() == 5 && datePart[2] == QLatin1Char('-'))
                datePart =
                    QString::number(platform::currentDate().year()) + QLatin1Char('-') + datePart;
            const std::optional<QDateTime> time = parseTime(text.section(QLatin1Char(','), 0, 0));

            QDateTime result;
            // An unreadable date is replaced by the present moment, and a readable time then
            // overrides its time of day: "15:30, xyz" is today at 15:30. Without a readable time
            // the result keeps the time it has.
            if (!ZuParseDate(datePart, result)) result = platform::currentDateTime();
            if (time) result = QDateTime(result.date(), time->time());
            return result;
        },
        std::optional<QDateTime>{});
}

QString ZuParseBadSQLDateTime(const QString& text) {
    if (text.size() == 19 || text.count(QLatin1Char('-')) == 2 || text.count(QLatin1Char(':')) == 2)
        return text;
    QDateTime date;
    // The date is tested before the time, so a text with neither gives the empty text, while one
    // with only a readable date comes back unchanged.
    if (!ZuParseDate(text.section(QLatin1Char(' '), 0, 0).trimmed(), date)) return {};
    const std::optional<QDateTime> time = parseTime(text.section(QLatin1Char(' '), 1, 1).trimmed());
    if (!time) return text;
    return QDateTime(date.date(), time->time()).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

}  // namespace encodedecode
