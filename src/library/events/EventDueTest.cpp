#include "library/events/EventDueTest.h"

#include <QLocale>
#include <QRegularExpression>

namespace events {

namespace {

bool begins(const QString& text, const char* word) {
    return text.startsWith(QLatin1String(word), Qt::CaseInsensitive);
}

// A condition is due on its rising edge: the tag remembers that it holds.
bool edge(EventRow& row, bool holds) {
    const bool held = row.tag == QLatin1String("held");
    row.tag = holds ? QStringLiteral("held") : QString();
    return holds && !held;
}

// A moment is reported once: the tag keeps the last one reported.
bool once(EventRow& row, const QDateTime& when) {
    const QString stamp = when.toString(Qt::ISODate);
    if (row.tag == stamp) return false;
    row.tag = stamp;
    return true;
}

bool dayMatches(const QString& rest, const QDate& day) {
    if (rest.isEmpty()) return true;
    if (const auto date = parseEventDate(rest)) return *date == day;
    const QLocale c = QLocale::c();
    const QString longName = c.dayName(day.dayOfWeek(), QLocale::LongFormat);
    const QString shortName = c.dayName(day.dayOfWeek(), QLocale::ShortFormat);
    const QStringList words =
        rest.split(QRegularExpression(QStringLiteral("[ ,]+")), Qt::SkipEmptyParts);
    for (const QString& word : words)
        if (word.compare(longName, Qt::CaseInsensitive) == 0 ||
            word.compare(shortName, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

}  // namespace

std::optional<QTime> parseTimeOfDay(const QString& text) {
    static const QRegularExpression form(
        QStringLiteral("^\\s*(\\d{1,2}):(\\d{2})(?::(\\d{2}))?\\s*([AaPp][Mm])?\\s*$"));
    const QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch()) return std::nullopt;
    int hour = m.captured(1).toInt();
    const QString half = m.captured(4).toUpper();
    if (!half.isEmpty()) {
        if (hour < 1 || hour > 12) return std::nullopt;
        hour = hour % 12 + (half == QLatin1String("PM") ? 12 : 0);
    }
    const QTime time(hour, m.captured(2).toInt(), m.captured(3).toInt());
    return time.isValid() ? std::optional<QTime>(time) : std::nullopt;
}

std::optional<QDate> parseEventDate(const QString& text) {
    const QString trimmed = text.trimmed();
    QDate date = QDate::fromString(trimmed, QStringLiteral("yyyy-MM-dd"));
    if (!date.isValid()) date = QLocale().toDate(trimmed, QLocale::ShortFormat);
    if (!date.isValid()) date = QLocale::c().toDate(trimmed, QStringLiteral("M/d/yy"));
    if (date.isValid() && date.year() < 1970) date = date.addYears(100);
    return date.isValid() ? std::optional<QDate>(date) : std::nullopt;
}

bool EventDueTest::due(const QDateTime& when, EventRow& row, const DueConditions& conditions) {
    const QString& time = row.time;
    if (time.compare(QLatin1String("At Startup"), Qt::CaseInsensitive) == 0)
        return edge(row, conditions.atStartup);
    if (time.compare(QLatin1String("When Playlist ends"), Qt::CaseInsensitive) == 0)
        return edge(row, conditions.playlistEnded);
    const QTime clock = when.time();
    if (begins(time, "Every ") && time.endsWith(QLatin1String(" min."), Qt::CaseInsensitive)) {
        bool ok = false;
        const int minutes = time.mid(6, time.size() - 11).trimmed().toInt(&ok);
        if (!ok || minutes < 1) return false;
        const int minuteOfDay = clock.hour() * 60 + clock.minute();
        return clock.second() == 0 && minuteOfDay % minutes == 0 && once(row, when);
    }
    if (time.startsWith(QLatin1Char(':')) &&
        time.endsWith(QLatin1String("Past the hour"), Qt::CaseInsensitive)) {
        const QStringList parts =
            time.section(QLatin1Char(' '), 0, 0).mid(1).split(QLatin1Char(':'));
        const int minute = parts.value(0).toInt();
        const int second = parts.value(1).toInt();
        return clock.minute() == minute && clock.second() == second && once(row, when);
    }
    const QString timePart = time.section(QStringLiteral(", "), 0, 0);
    const QString rest = time.section(QStringLiteral(", "), 1);
    const auto at = parseTimeOfDay(timePart);
    if (!at) return false;
    return clock.hour() == at->hour() && clock.minute() == at->minute() &&
           clock.second() == at->second() && dayMatches(rest, when.date()) && once(row, when);
}

}  // namespace events
