#include "library/events/EventDueTest.h"

#include <QLocale>
#include <QRegularExpression>

#include "library/events/PortTriggerDue.h"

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

// The weekdays a text names (English long or short names), as bits 1 to 7.
int weekdaysOf(const QString& text) {
    const QLocale c = QLocale::c();
    static const QRegularExpression separators(QStringLiteral("[ ,]+"));
    int days = 0;
    for (const QString& word : text.split(separators, Qt::SkipEmptyParts)) {
        for (int day = 1; day <= 7; ++day) {
            if (word.compare(c.dayName(day, QLocale::LongFormat), Qt::CaseInsensitive) == 0 ||
                word.compare(c.dayName(day, QLocale::ShortFormat), Qt::CaseInsensitive) == 0)
                days |= 1 << day;
        }
    }
    return days;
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

EventDueTest::Trigger EventDueTest::parse(const QString& time) {
    Trigger trigger;
    using Kind = Trigger::Kind;
    if (time.compare(QLatin1String("At Startup"), Qt::CaseInsensitive) == 0) {
        trigger.kind = Kind::AtStartup;
    } else if (time.compare(QLatin1String("When Playlist ends"), Qt::CaseInsensitive) == 0) {
        trigger.kind = Kind::PlaylistEnds;
    } else if (begins(time, "Every ") &&
               time.endsWith(QLatin1String(" min."), Qt::CaseInsensitive)) {
        bool ok = false;
        const int minutes = time.mid(6, time.size() - 11).trimmed().toInt(&ok);
        if (ok && minutes >= 1) {
            trigger.kind = Kind::EveryMinutes;
            trigger.minutes = minutes;
        }
    } else if (time.startsWith(QLatin1Char(':')) &&
               time.endsWith(QLatin1String("Past the hour"), Qt::CaseInsensitive)) {
        const QStringList parts =
            time.section(QLatin1Char(' '), 0, 0).mid(1).split(QLatin1Char(':'));
        const QTime at(0, parts.value(0).toInt(), parts.value(1).toInt());
        if (at.isValid()) {
            trigger.kind = Kind::PastTheHour;
            trigger.time = at;
        }
    } else if (const auto at = parseTimeOfDay(time.section(QStringLiteral(", "), 0, 0))) {
        const QString rest = time.section(QStringLiteral(", "), 1);
        trigger.kind = Kind::TimeOfDay;
        trigger.time = *at;
        if (!rest.isEmpty()) {
            trigger.date = parseEventDate(rest);
            if (!trigger.date) trigger.weekdays = weekdaysOf(rest);
            // A day part that names no day never comes.
            if (!trigger.date && trigger.weekdays == 0) trigger.kind = Kind::Never;
        }
    }
    return trigger;
}

bool EventDueTest::due(const QDateTime& when, EventRow& row, const DueConditions& conditions) {
    // Port triggers: asked of the break trigger listener on every pass.
    if (const auto awaited = portTriggerText(row.time)) return portTriggerDue(*awaited);
    auto found = triggers_.constFind(row.time);
    if (found == triggers_.cend()) {
        if (triggers_.size() > 10000) triggers_.clear();  // texts of long-gone edits
        found = triggers_.insert(row.time, parse(row.time));
    }
    const Trigger& trigger = *found;
    const QTime clock = when.time();
    using Kind = Trigger::Kind;
    switch (trigger.kind) {
        case Kind::Never:
            return false;
        case Kind::AtStartup:
            return edge(row, conditions.atStartup);
        case Kind::PlaylistEnds:
            return edge(row, conditions.playlistEnded);
        case Kind::EveryMinutes:
            return clock.second() == 0 &&
                   (clock.hour() * 60 + clock.minute()) % trigger.minutes == 0 && once(row, when);
        case Kind::PastTheHour:
            return clock.minute() == trigger.time.minute() &&
                   clock.second() == trigger.time.second() && once(row, when);
        case Kind::TimeOfDay: {
            if (clock.hour() != trigger.time.hour() || clock.minute() != trigger.time.minute() ||
                clock.second() != trigger.time.second())
                return false;
            const QDate day = when.date();
            if (trigger.date && *trigger.date != day) return false;
            if (trigger.weekdays && !(trigger.weekdays & (1 << day.dayOfWeek()))) return false;
            return once(row, when);
        }
    }
    return false;
}

}  // namespace events
