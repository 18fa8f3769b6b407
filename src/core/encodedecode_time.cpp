/*
 * Writes seconds as clock-like or rounded texts, reads such texts back, compares and parses times
 * of day, and numbers weekday names. Every number read from a text passes through leadingNumber,
 * which finds how far it reaches, and checkedNumber, which converts that stretch. Times of day are
 * split at colons by clockFields, so compareTimeString and parseTime must first turn other
 * separators into colons. Nothing is kept between calls, but parseTime depends on the current date
 * and formatSecondsToPeriod on the default locale.
 */
#include "core/encodedecode_time.h"

#include <QLocale>
#include <QTime>
#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>

#include "core/CatchAll.h"
#include "core/TR.h"
#include "platform/TimeSource.h"

namespace encodedecode {

namespace {

// Values beyond this (about 31 million years) cannot be written; they give the empty text.
constexpr double kLargestSeconds = 1e15;

// Pads but never cuts: 5 gives "05" and 125 stays "125". Callers pass values that are not
// negative, as a minus sign would use up one of the two places.
QString twoDigits(qint64 n) { return QString::number(n).rightJustified(2, QLatin1Char('0')); }

// The hours, minutes and seconds fields of a time-of-day text with the a.m./p.m. rule: 12
// with an "A" anywhere is 0, any hour but 12 with a "P" anywhere gets 12 added.
struct ClockFields {
    qint64 hours = 0;
    qint64 minutes = 0;
    qint64 seconds = 0;
};

// A missing field reads as 0, because value() gives an empty text past the end of the list. "3:15
// PM" splits into "3" and "15 PM", giving 15:15:00. Ranges are not checked here; parseTime does
// that itself.
ClockFields clockFields(const QString& text) {
    const QStringList fields = text.split(QLatin1Char(':'));
    ClockFields f;
    f.hours = truncatedWhole(leadingNumber(fields.value(0)));
    f.minutes = truncatedWhole(leadingNumber(fields.value(1)));
    f.seconds = truncatedWhole(leadingNumber(fields.value(2)));
    if (f.hours == 12 && text.contains(QLatin1Char('a'), Qt::CaseInsensitive)) f.hours = 0;
    if (text.contains(QLatin1Char('p'), Qt::CaseInsensitive) && f.hours != 12) f.hours += 12;
    return f;
}

// The hours and minutes fields of a time-of-day text; a 12-hour mark written after the
// seconds is kept ("3:15:00 PM" gives "3:15 PM"), so that cutting does not change the time.
QString withoutSeconds(const QString& text) {
    QString cut = text.section(QLatin1Char(':'), 0, 1);
    const QString rest = text.section(QLatin1Char(':'), 2);
    // With fewer than two colons `rest` is empty and the loop does nothing; in "3:15 PM" the mark
    // is already part of `cut`.
    for (qsizetype i = 0; i < rest.size(); ++i) {
        if (rest[i].isLetter()) {
            cut += QLatin1Char(' ') + rest.mid(i);
            break;
        }
    }
    return cut;
}

QString displayText(double seconds, bool wholeSeconds, bool withHours, bool unitLetters) {
    // This has to come before the rounding: infinity and NaN have no whole-number value, while the
    // largest accepted value gives 1e17 hundredths, which fits in qint64.
    if (!std::isfinite(seconds) || std::fabs(seconds) > kLargestSeconds) return {};
    // Dropping the fraction first leaves nothing to round up later: 59.999 gives "00:59", not
    // "01:00".
    if (wholeSeconds) seconds = std::floor(seconds);
    const bool negative = seconds < 0;

    // Work in whole hundredths of the magnitude, so that a rest that rounds up to 60.00 s
    // carries into the minute (and 60 minutes into the hour).
    const qint64 hundredths = std::llround(std::fabs(seconds) * 100.0);
    qint64 hours = 0;
    // A minute has 6000 hundredths. 59.996 s becomes 6000 of them, so one minute with a rest of 0,
    // written "01:00.00".
    qint64 minutes = hundredths / 6000;
    const qint64 rest = hundredths % 6000;
    // Without hours the minutes simply go on counting: 3725 s is "62:05.00", and with hours
    // "01:02:05.00".
    if (withHours) {
        hours = minutes / 60;
        minutes %= 60;
    }

    QString secondsText;
    if (wholeSeconds) {
        secondsText = twoDigits(rest / 100);
    } else {
        secondsText = twoDigits(rest / 100) + QLatin1Char('.') + twoDigits(rest % 100);
    }

    QString out;
    // A tiny negative value that rounds to nothing gets no sign: -0.004 gives "00:00.00".
    if (negative && hundredths != 0) out = QStringLiteral("-");
    if (!unitLetters) {
        if (withHours && hours > 0) out += twoDigits(hours) + QLatin1Char(':');
        out += twoDigits(minutes) + QLatin1Char(':') + secondsText;
        return out;
    }
    if (!withHours) {
        return out + QString::number(minutes) + QStringLiteral("m ") + secondsText +
               QLatin1Char('s');
    }
    // Days exist only in this form; with colons the hours run past 24. 93784 whole seconds give
    // "1d 2h 3m 04s".
    const qint64 days = hours / 24;
    hours %= 24;
    if (days > 0) out += QString::number(days) + QStringLiteral("d ");
    out += QString::number(hours) + QStringLiteral("h ") + QString::number(minutes) +
           QStringLiteral("m ") + secondsText + QLatin1Char('s');
    return out;
}

// The value of a number text already checked to be [+-]digits[.digits][e[+-]digits]. A
// number is read for every record of a loaded library, so the text is read in place with
// the standard library's correctly rounded conversion, which gives the same double as the
// toolkit's reader; what it does not take, and values out of the normal range (which the
// toolkit's reader refuses), go to the toolkit's reader.
double checkedNumber(QStringView number) {
    char latin1[64];
    QStringView digits = number;
    // from_chars does not accept a leading plus sign, though it does accept a minus.
    if (!digits.isEmpty() && digits.front() == QLatin1Char('+')) digits = digits.sliced(1);
    if (digits.size() <= qsizetype(sizeof latin1)) {
        for (qsizetype k = 0; k < digits.size(); ++k) latin1[k] = char(digits[k].unicode());
        double v = 0;
        const auto [end, error] = std::from_chars(latin1, latin1 + digits.size(), v);
        // Told by its bits: a thread that treats tiny values as zero also compares them so.
        const auto bits = std::bit_cast<std::uint64_t>(v);
        // An exponent field of zero with other bits set marks a subnormal value. The shift drops
        // the sign bit, so that -0 counts as plain zero.
        const bool subnormal = (bits & 0x7FF0000000000000ull) == 0 && (bits << 1) != 0;
        if (error == std::errc() && end == latin1 + digits.size() && !subnormal) return v;
    }
    bool ok = false;
    const double v = number.toString().toDouble(&ok);
    // A number too large for a double, such as "1e999", gives 0, so callers never receive infinity
    // or NaN.
    return ok && std::isfinite(v) ? v : 0;
}

}  // namespace

// Only the stretch that matches the form checkedNumber expects is passed on. It holds ASCII
// characters alone, which is why checkedNumber can narrow each one to a char without loss.
double leadingNumber(QStringView text) {
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && (text[i] == QLatin1Char(' ') || text[i] == QLatin1Char('\t'))) ++i;
    const qsizetype start = i;
    if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) ++i;
    const auto isDigit = [&](qsizetype k) {
        return k < n && text[k] >= QLatin1Char('0') && text[k] <= QLatin1Char('9');
    };
    bool digits = false;
    while (isDigit(i)) {
        ++i;
        digits = true;
    }
    if (i < n && text[i] == QLatin1Char('.')) {
        qsizetype j = i + 1;
        bool fraction = false;
        while (isDigit(j)) {
            ++j;
            fraction = true;
        }
        // The point is taken when a digit stands on at least one side of it: "5." and ".5" are
        // numbers, a lone "." is not.
        if (fraction || digits) i = j;
        digits = digits || fraction;
    }
    if (!digits) return 0;
    if (i < n && (text[i] == QLatin1Char('e') || text[i] == QLatin1Char('E'))) {
        qsizetype j = i + 1;
        if (j < n && (text[j] == QLatin1Char('+') || text[j] == QLatin1Char('-'))) ++j;
        // An "e" without digits after it is left out of the number, so "3em" reads as 3.
        if (isDigit(j)) {
            while (isDigit(j)) ++j;
            i = j;
        }
    }
    return checkedNumber(text.sliced(start, i - start));
}

qint64 truncatedWhole(double value) {
    // NaN must be caught first: clamp would let it through, and converting it to an integer is
    // undefined. Infinity is brought into range by the clamp.
    if (std::isnan(value)) return 0;
    return static_cast<qint64>(std::trunc(std::clamp(value, -kLargestSeconds, kLargestSeconds)));
}

QString convertTimeSecondsToDisplay(double seconds, bool wholeSeconds, bool withHours,
                                    bool unitLetters) {
    return catchAll("encodedecode.convertTimeSecondsToDisplay",
                    [&] { return displayText(seconds, wholeSeconds, withHours, unitLetters); });
}

double convertTimeDisplayToSeconds(const QString& text) {
    // A text written for a negative value ("-00:03.50") reads as 0, like every negative.
    if (text.trimmed().startsWith(QLatin1Char('-'))) return 0;
    const QStringList fields = text.split(QLatin1Char(':'));
    double value = 0;
    // "03:25.50" gives 3 * 60 + 25.5 = 205.5, and "01:02:05" gives 3600 + 120 + 5 = 3725. Fields
    // after the third are ignored.
    if (fields.size() == 2) {
        value = leadingNumber(fields[0]) * 60 + leadingNumber(fields[1]);
    } else {
        value = leadingNumber(fields.value(0)) * 3600 + leadingNumber(fields.value(1)) * 60 +
                leadingNumber(fields.value(2));
    }
    // Catches a minus sign inside the text, as in "0:-5", which the test at the top does not see.
    return value > 0 ? value : 0;
}

QString formatSecondsToPeriod(double seconds, bool shortForm) {
    if (!std::isfinite(seconds)) return {};
    // From here on the unit is chosen by length in minutes: 1440 are a day, 10080 a week, 43200
    // thirty days and 525600 a year of 365 days. `shortForm` matters only below one day.
    const double w = seconds / 60.0;
    if (w < 1) return {};

    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    const auto oneDecimal = [&](double v) { return locale.toString(v, 'f', 1); };
    // Truncated, to agree with the floored minutes and hours: 119.9 s is "1m 59s".
    const qint64 wholeSeconds = truncatedWhole(seconds);

    QString text;
    if (w < 60) {
        if (shortForm) {
            text = QString::number(truncatedWhole(std::floor(w))) + QStringLiteral("m ") +
                   QString::number(wholeSeconds % 60) + QLatin1Char('s');
        } else {
            text =
                QString::number(truncatedWhole(std::round(w))) + QLatin1Char(' ') + TR::TRminutes();
        }
    } else if (w < 1440) {
        if (shortForm) {
            text = QString::number(truncatedWhole(std::floor(w / 60))) + QStringLiteral("h ") +
                   QString::number((wholeSeconds / 60) % 60) + QStringLiteral("m ") +
                   QString::number(wholeSeconds % 60) + QLatin1Char('s');
        } else {
            // 1439 minutes are 23.98 hours and would be written as 24; the cap keeps anything
            // shorter than a day at 23.9 or less.
            text = oneDecimal(std::min(w / 60, 23.9)) + QLatin1Char(' ') + TR::TRhours();
        }
    } else if (w < 10080) {
        text = oneDecimal(w / 1440) + QLatin1Char(' ') + TR::TRDays();
    } else if (w <= 43200) {
        // The upper limit belongs to the smaller unit here and for months: exactly 43200 minutes
        // are "4.3 weeks", not "1 month".
        text = oneDecimal(w / 10080) + QStringLiteral(" weeks");
    } else if (w <= 525600) {
        text = oneDecimal(w / 43200) + QStringLiteral(" months");
    } else {
        text = oneDecimal(w / 525600) + QStringLiteral(" years");
    }

    // One of a unit is written in the singular.
    const QString one = oneDecimal(1.0);
    // Must run before the ".0" is removed, since it looks for the "1.0" form. Short texts such as
    // "1m 5s" match neither test and keep their "s".
    if (text.startsWith(one) && text.endsWith(QLatin1Char('s'))) text.chop(1);
    if (text.startsWith(QStringLiteral("1 ")) && text.endsWith(QLatin1Char('s'))) text.chop(1);
    text = text.toLower();
    const QString pointZero = locale.decimalPoint() + QLatin1Char('0');
    const qsizetype at = text.indexOf(pointZero);
    if (at >= 0) text.remove(at, pointZero.size());
    return text;
}

bool compareTimeString(const QString& first, const QString& second, bool ignoreSeconds,
                       bool relaxSeconds) {
    QString a = first;
    QString b = second;
    a.replace(QLatin1Char('.'), QLatin1Char(':'));
    b.replace(QLatin1Char('.'), QLatin1Char(':'));
    // One colon means no seconds. Both texts are then cut, so "15:15" equals "15:15:42".
    if (relaxSeconds && (a.count(QLatin1Char(':')) == 1 || b.count(QLatin1Char(':')) == 1)) {
        a = withoutSeconds(a);
        b = withoutSeconds(b);
        ignoreSeconds = true;
    }
    if (a.compare(b, Qt::CaseInsensitive) == 0) return true;
    // Texts without a colon can only match literally, by the comparison above: "7 PM" and "19:00"
    // are not equal here.
    if (!a.contains(QLatin1Char(':')) || !b.contains(QLatin1Char(':'))) return false;
    const ClockFields x = clockFields(a);
    const ClockFields y = clockFields(b);
    return x.hours == y.hours && x.minutes == y.minutes &&
           (ignoreSeconds || x.seconds == y.seconds);
}

std::optional<QDateTime> parseTime(const QString& input) {
    return catchAll(
        "encodedecode.parseTime",
        [&]() -> std::optional<QDateTime> {
            QString text = input;
            // The first character that is no digit is taken as the separator, and all its
            // occurrences become colons. "7 PM" turns into "7:PM", whose minutes read as 0, giving
            // 19:00.
            for (QChar c : input) {
                if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
                    text.replace(c, QLatin1Char(':'));
                    break;
                }
            }
            text.replace(QLatin1Char('.'), QLatin1Char(':'));
            if (!text.contains(QLatin1Char(':'))) {
                if (text.size() == 4) {
                    text.insert(2, QLatin1Char(':'));
                } else if (text.size() == 6) {
                    // The later place goes first, as inserting at 2 would shift it: "153045"
                    // becomes "1530:45", then "15:30:45".
                    text.insert(4, QLatin1Char(':'));
                    text.insert(2, QLatin1Char(':'));
                } else {
                    return std::nullopt;
                }
            }
            const ClockFields f = clockFields(text);
            const QDate today = platform::currentDate();
            if (f.hours >= 0 && f.hours < 24 && f.minutes >= 0 && f.minutes < 60 &&
                f.seconds >= 0 && f.seconds < 60) {
                return QDateTime(today, QTime(int(f.hours), int(f.minutes), int(f.seconds)));
            }
            // Out-of-range fields roll over into the next unit (25:75 is 02:15 tomorrow).
            const qint64 total =
                std::clamp<qint64>(f.hours * 3600 + f.minutes * 60 + f.seconds,
                                   -kLargestSeconds / 1000, kLargestSeconds / 1000);
            // 25:75 is 94500 s after midnight. Negative totals go back a day: "0:-5" is 23:55
            // yesterday. Fields of up to 1e15 cannot overflow the sum in qint64.
            return today.startOfDay().addSecs(total);
        },
        std::optional<QDateTime>{});
}

int convertDayToValue(const QString& text) {
    const QString day = text.section(QLatin1Char('/'), 0, 0).trimmed();
    struct Row {
        int number;
        // Unused places are null pointers, so a row can hold up to five names.
        const char* names[5];
    };
    static const Row rows[] = {
        {1, {"Sun", "Su", "Sunday"}},
        {2, {"Mon", "M", "Monday"}},
        {3, {"Tue", "Tu", "T", "Tuesday"}},
        {4, {"Wed", "W", "Wednesday"}},
        {5, {"Thu", "Th", "Thursday", "Thurs"}},
        {6, {"Fri", "F", "Friday"}},
        {7, {"Sat", "Sa", "S", "Saturday"}},
    };
    for (const Row& row : rows) {
        for (const char* name : row.names) {
            // The null test also keeps an empty day from matching: a null name compares equal to
            // an empty text and would give Sunday.
            if (name && day.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
                return row.number;
        }
    }
    return 0;
}

}  // namespace encodedecode
