/*
 * Reads the Time text of each enabled row and hands a sink the moments it yields for the given
 * day. A cell that parses as a clock time, alone or with a date, is finished there; otherwise
 * weekday names, a minute past the hour and a repeating period are tried in turn. The sorted list
 * collects the same walk first and orders it afterwards.
 */
#include "events/EventDayOccurrences.h"

#include <algorithm>

#include "core/RuntimeException.h"
#include "core/encodedecode_date.h"
#include "core/encodedecode_time.h"

namespace events {

namespace {

int leadingWhole(const QString& text) {
    return static_cast<int>(encodedecode::leadingNumber(text.trimmed()));
}

void add(const DayOccurrenceSink& out, const QDateTime& moment, std::size_t row,
         bool shortForm = false) {
    out({moment, row, shortForm || moment.time().second() == 0});
}

void add(const DayOccurrenceSink& out, const QDate& day, const QTime& time, std::size_t row,
         bool shortForm = false) {
    add(out, QDateTime(day, time), row, shortForm);
}

void rowOccurrences(const EventRow& row, std::size_t index, const QDate& day,
                    const DayOccurrenceSink& out) {
    const QString& time = row.time;
    const QString second =
        time.contains(QLatin1Char(',')) ? time.section(QLatin1Char(','), 1).trimmed() : QString();
    // Just the first name before a slash is tested: 0 means no weekday and lets the cell be parsed
    // as a time with a date, while a weekday leaves it to the loop below.
    const int weekday =
        encodedecode::convertDayToValue(second.section(QLatin1Char('/'), 0, 0).trimmed());
    const bool clockLike = !time.isEmpty() && time.front().isDigit();
    const std::optional<QDateTime> moment =
        clockLike && weekday == 0 ? encodedecode::parseTimeDate(time) : std::nullopt;
    if (moment) {
        if (second.isEmpty())
            add(out, day, moment->time(), index);
        else if (moment->date() == day)
            add(out, day, moment->time(), index);
        return;
    }
    if (!second.isEmpty()) {
        // Qt counts Monday 1 to Sunday 7, so Sunday gives 7 % 7 + 1 = 1 and Saturday 6 % 7 + 1 =
        // 7.
        const int today = day.dayOfWeek() % 7 + 1;  // 1 Sunday to 7 Saturday
        for (const QString& part : second.split(QLatin1Char('/'))) {
            if (encodedecode::convertDayToValue(part.trimmed()) != today) continue;
            // The time is read only for a weekday of the shown day; one that cannot be read
            // stops the whole day's list here.
            const auto clock =
                encodedecode::parseTime(time.section(QLatin1Char(','), 0, 0).trimmed());
            if (!clock)
                throw RuntimeException(QStringLiteral("No time of day in \"%1\"").arg(time));
            add(out, day, clock->time(), index);
        }
    }
    if (time.contains(QLatin1String("past the hour"), Qt::CaseInsensitive)) {
        const QString head = time.section(QLatin1Char(' '), 0, 0);
        // ":05:30" gives minute 5 from the two characters after the first colon and second 30 from
        // the last two; with a single colon the seconds are 0.
        const int minute = leadingWhole(head.mid(1, 2));
        const int secondOf = head.count(QLatin1Char(':')) >= 2 ? leadingWhole(head.right(2)) : 0;
        // Minutes and seconds past the hour carry over as a clock does: ":60" is the next
        // hour's minute 0, as the scheduler fires it.
        if (minute >= 0 && secondOf >= 0)
            for (int hour = 0; hour < 24; ++hour)
                add(out, QDateTime(day, QTime(hour, 0)).addSecs(minute * 60 + secondOf), index);
    }
    if (time.startsWith(QLatin1String("every"), Qt::CaseInsensitive) &&
        time.endsWith(QLatin1String("min."), Qt::CaseInsensitive)) {
        // The whole number after "Every " (a four-digit period is not cut to three).
        const int period = leadingWhole(time.mid(6));
        // Keeps a zero period away from the remainder below, which would divide by zero.
        if (period <= 0) return;
        for (int minute = 0; minute < 24 * 60; ++minute) {
            // Wall-clock minutes since 1 January 1904, as the scheduler counts them.
            const qint64 count = QDate(1904, 1, 1).daysTo(day) * 1440 + minute;
            if (count % period == 0) add(out, day, QTime(minute / 60, minute % 60), index, true);
        }
    }
}

}  // namespace

void addDayOccurrences(const std::vector<EventRow>& rows, const QDate& day,
                       const DayOccurrenceSink& out) {
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].enabled) rowOccurrences(rows[i], i, day, out);
}

std::vector<DayOccurrence> dayOccurrences(const std::vector<EventRow>& rows, const QDate& day) {
    std::vector<DayOccurrence> out;
    // When a row throws, the moments gathered so far are lost with the local vector, whereas a
    // caller's own sink keeps what it was given.
    addDayOccurrences(rows, day, [&out](const DayOccurrence& o) { out.push_back(o); });
    std::stable_sort(out.begin(), out.end(),
                     [](const DayOccurrence& a, const DayOccurrence& b) { return a.at < b.at; });
    return out;
}

}  // namespace events
