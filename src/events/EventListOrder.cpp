/*
 * Ranks Time cells by rewriting them into text keys and comparing the keys. Known kinds of trigger
 * become, or are prefixed with, a star and a digit, so that a plain text comparison puts them in
 * order. Keys that begin with a digit and hold a colon are parsed and compared as moments instead,
 * behind all the others.
 */
#include "events/EventListOrder.h"

#include "core/encodedecode_date.h"
#include "core/encodedecode_time.h"

namespace events {

namespace {

bool isClockKey(const QString& key) {
    return !key.isEmpty() && key.front().isDigit() && key.contains(QLatin1Char(':'));
}

// A time with its date, or a time alone when the second field names weekdays.
std::optional<QDateTime> clockMoment(const QString& key) {
    if (key.contains(QLatin1Char(',')) &&
        encodedecode::convertDayToValue(key.section(QLatin1Char(','), 1, 1).trimmed()) > 0)
        return encodedecode::parseTimeDate(key.section(QLatin1Char(','), 0, 0));
    return encodedecode::parseTimeDate(key);
}

int sign(qint64 value) { return value < 0 ? -1 : value > 0 ? 1 : 0; }

}  // namespace

QString timeSortKey(const QString& timeCell) {
    QString key = timeCell;
    if (key.compare(QLatin1String("At Startup"), Qt::CaseInsensitive) == 0)
        key = QStringLiteral("*1");
    if (key.compare(QLatin1String("When playlist ends"), Qt::CaseInsensitive) == 0)
        key = QStringLiteral("*2");
    if (key.contains(QLatin1String("Before"), Qt::CaseInsensitive))
        key.prepend(QLatin1String("*3"));
    if (key.contains(QLatin1String("After"), Qt::CaseInsensitive)) key.prepend(QLatin1String("*4"));
    if (key.contains(QLatin1String("Every"), Qt::CaseInsensitive)) {
        const QString word = key.split(QLatin1Char(' ')).value(1);
        if (const qsizetype at = word.isEmpty() ? -1 : key.indexOf(word); at >= 0)
            key.remove(at, word.size());
        bool number = false;
        const qint64 value = word.toLongLong(&number);
        // "Every 15 min." loses its number and ends as "*5Every  min. 0015", so it sorts ahead of
        // 120, which ends in 0120; a word that is no number counts as 0.
        key += QStringLiteral(" %1").arg(number ? value : 0, 4, 10, QLatin1Char('0'));
        key.prepend(QLatin1String("*5"));
    }
    if (key.startsWith(QLatin1Char(':'))) key.prepend(QLatin1String("*6"));
    return key;
}

std::optional<int> compareTimeCells(const QString& first, const QString& second) {
    const QString k1 = timeSortKey(first), k2 = timeSortKey(second);
    const bool clock1 = isClockKey(k1), clock2 = isClockKey(k2);
    if (!clock1 && !clock2) return sign(k1.compare(k2, Qt::CaseInsensitive));
    if (!clock1) return -1;
    if (!clock2) return 1;
    const auto moment1 = clockMoment(k1);
    const auto moment2 = clockMoment(k2);
    // Two clock-like cells that both fail to parse leave the decision to the caller; when one
    // fails, it sorts ahead of the readable one.
    if (!moment1 && !moment2) return std::nullopt;
    if (!moment1) return -1;
    if (!moment2) return 1;
    if (*moment1 != *moment2) return *moment1 < *moment2 ? -1 : 1;
    // At equal moments the weekday decides, and a cell without one counts 0 and goes first: Monday
    // 2 against Friday 6 gives -4, hence -1.
    const int day1 = encodedecode::convertDayToValue(k1.section(QLatin1Char(','), 1, 1).trimmed());
    const int day2 = encodedecode::convertDayToValue(k2.section(QLatin1Char(','), 1, 1).trimmed());
    return sign(day1 - day2);
}

}  // namespace events
