/*
 * Reads a trigger text into a Trigger, caches it by that text, and answers on each call of due
 * whether the row's occasion has come. The trigger's kind picks the test: time forms compare the
 * wall clock, segue and category forms read counts and records from DueSources, and the two
 * conditions go through edge. The row's tag is the state kept between calls, in a format that
 * depends on the kind: a minute stamp, a transition count, a count with a record, or the word
 * "held". The time and date readers keep no state of the row.
 */
#include "library/events/EventDueTest.h"

#include <QLocale>
#include <QRegularExpression>

#include "core/encodedecode_time.h"
#include "library/events/EventRowTexts.h"

namespace events {

namespace {

const QString kWarning = QStringLiteral("\u26A0\uFE0F");
const QDate kOrigin(1904, 1, 1);

bool begins(const QString& text, const char* word) {
    return text.startsWith(QLatin1String(word), Qt::CaseInsensitive);
}

bool holds(const QString& text, const char* word) {
    return text.contains(QLatin1String(word), Qt::CaseInsensitive);
}

int leadingInt(const QString& text) { return static_cast<int>(rowtext::leadingNumber(text)); }

// A condition is due on its rising edge: the tag remembers that it holds.
bool edge(EventRow& row, bool holdsNow) {
    // The marker is rewritten on each call, so the row can fire again only after a call with
    // holdsNow false has cleared it.
    const bool held = row.tag == QLatin1String("held");
    row.tag = holdsNow ? QStringLiteral("held") : QString();
    return holdsNow && !held;
}

// The weekdays a list of day names between "/" names (the one-, two- and three-letter names
// and the whole ones), as bits 1 (Monday) to 7 (Sunday).
int weekdaysOf(const QString& text) {
    int days = 0;
    for (const QString& name : text.split(QLatin1Char('/'))) {
        const int day = encodedecode::convertDayToValue(name);  // 1 Sunday to 7 Saturday
        // Sunday moves from 1 to bit 7 and the others drop by one, to match QDate::dayOfWeek:
        // "Mon/Wed/Fri" reads as 2, 4 and 6 and sets bits 1, 3 and 5, which makes 42.
        if (day > 0) days |= 1 << (day == 1 ? 7 : day - 1);
    }
    return days;
}

// Whole minutes since 00:00 on 1 January 1904, local wall-clock time: repeats whose length
// does not divide a day go on across midnight.
qint64 minutesSinceOrigin(const QDateTime& when) {
    const QTime t = when.time();
    // 2 January 1904 00:02 gives 1440 + 2 = 1442, a multiple of 7, so "Every 7 min." is due then
    // although 7 does not divide a day.
    return kOrigin.daysTo(when.date()) * 1440 + t.hour() * 60 + t.minute();
}

// Milliseconds are left out: a moment of 08:00:00.350 still equals a trigger of 08:00:00.
bool sameSecond(const QTime& a, const QTime& b) {
    return a.hour() == b.hour() && a.minute() == b.minute() && a.second() == b.second();
}

}  // namespace

QString minuteStamp(const QDateTime& when) {
    return when.toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

std::optional<QTime> parseTimeOfDay(const QString& text) {
    // The system's own short and long forms first (day-half words before or after the
    // time, other digits, other separators), then the fixed forms of older lists.
    const QLocale locale;
    const QString trimmed = text.trimmed();
    for (const QString& form : {locale.timeFormat(QLocale::ShortFormat), longTimeForm(locale)}) {
        const QTime time = locale.toTime(trimmed, form);
        if (time.isValid()) return time;
    }
    static const QRegularExpression form(QStringLiteral(
        "^\\s*(\\d{1,2})[:.](\\d{2})(?:[:.](\\d{2}))?\\s*([AaPp]\\.?[Mm]\\.?)?\\s*$"));
    QString plain = text;
    // No-break spaces become ordinary ones, because the pattern's whitespace class matches only
    // ASCII spaces without the Unicode option.
    plain.replace(QChar(0x202F), QLatin1Char(' ')).replace(QChar(0x00A0), QLatin1Char(' '));
    // An older list may carry the locale's own day-half words.
    if (!locale.amText().isEmpty() && plain.endsWith(locale.amText(), Qt::CaseInsensitive) &&
        locale.amText().compare(QLatin1String("AM"), Qt::CaseInsensitive) != 0)
        plain = plain.chopped(locale.amText().size()) + QStringLiteral(" AM");
    else if (!locale.pmText().isEmpty() && plain.endsWith(locale.pmText(), Qt::CaseInsensitive) &&
             locale.pmText().compare(QLatin1String("PM"), Qt::CaseInsensitive) != 0)
        plain = plain.chopped(locale.pmText().size()) + QStringLiteral(" PM");
    const QRegularExpressionMatch m = form.match(plain);
    if (!m.hasMatch()) return std::nullopt;
    int hour = m.captured(1).toInt();
    const QString half = m.captured(4).toUpper();
    if (!half.isEmpty()) {
        if (hour < 1 || hour > 12) return std::nullopt;
        // 12 AM becomes 0 and 12 PM stays 12, as 12 % 12 is 0 before the half is added; 7 PM gives
        // 7 + 12 = 19.
        hour = hour % 12 + (half.startsWith(QLatin1Char('P')) ? 12 : 0);
    }
    // An absent seconds group converts to 0; a part out of range, such as hour 25, makes the QTime
    // invalid and the text unreadable.
    const QTime time(hour, m.captured(2).toInt(), m.captured(3).toInt());
    return time.isValid() ? std::optional<QTime>(time) : std::nullopt;
}

QString longTimeForm(const QLocale& locale) {
    // Hours, minutes and seconds: the long form without its time-zone name.
    return locale.timeFormat(QLocale::LongFormat).remove(QLatin1Char('t')).trimmed();
}

std::optional<QDate> parseEventDate(const QString& text) {
    const QString trimmed = text.trimmed();
    QDate date = QDate::fromString(trimmed, QStringLiteral("yyyy-MM-dd"));
    if (date.isValid()) return date;
    // A form with a two-digit year reads it in the 1900s: such years fall between 1981 and
    // 2080, as the program's other date readers put them, so that "3/2/26" is in 2026.
    const auto withCentury = [](QDate read, const QString& form) {
        if (!read.isValid() || form.contains(QLatin1String("yyyy"))) return read;
        // The last two digits are moved into the 2000s: 1926 + 2000 - 1900 is 2026, while 1985
        // becomes 2085, passes 2080 and goes back to 1985.
        read = read.addYears(2000 - 100 * (read.year() / 100));
        return read.year() > 2080 ? read.addYears(-100) : read;
    };
    const QLocale locale;
    const QString shortForm = locale.dateFormat(QLocale::ShortFormat);
    // The system's form goes first, so a text that also fits the US form is read the system's way:
    // 3/2/26 is 3 February where the form is d/M/yy.
    date = withCentury(locale.toDate(trimmed, shortForm), shortForm);
    for (const QString& form : {QStringLiteral("M/d/yy"), QStringLiteral("M/d/yyyy")}) {
        if (date.isValid()) break;
        date = withCentury(QLocale::c().toDate(trimmed, form), form);
    }
    return date.isValid() ? std::optional<QDate>(date) : std::nullopt;
}

// Tries the forms in order and ends with the time of day; a text that fits none keeps the default
// kind Never.
EventDueTest::Trigger EventDueTest::parse(const QString& time) {
    Trigger trigger;
    using Kind = Trigger::Kind;
    if (begins(time, "every")) {
        // The number is read whole: "Every 1000 min." is every 1000 minutes, "Every 1000
        // segues" every 1000 transitions.
        const int n = leadingInt(time.mid(5));
        if (time.endsWith(QLatin1String("min."), Qt::CaseInsensitive))
            trigger.kind = Kind::EveryMinutes;
        else if (time.endsWith(QLatin1String("segues"), Qt::CaseInsensitive))
            trigger.kind = Kind::EverySegues;
        trigger.number = n;
        // A number of 0 would be a zero divisor in the remainder tests of timeForm and segueForm.
        if (n < 1) trigger.kind = Kind::Never;
        return trigger;
    }
    if (begins(time, "After Category") || begins(time, "Before Category") ||
        holds(time, "After every ") || holds(time, "Before every ")) {
        // "After every 3 Category: Jazz" gives position 0, text "Jazz" and number 3. Without "
        // every " the number stays 0, which categoryForm takes as uncounted.
        trigger.kind = Kind::Category;
        trigger.position = begins(time, "After") ? 0 : 1;
        const QString marker = QStringLiteral("Category: ");
        const qsizetype at = time.indexOf(marker, 0, Qt::CaseInsensitive);
        trigger.text = at < 0 ? QString() : time.mid(at + marker.size());
        const qsizetype every = time.indexOf(QLatin1String(" every "), 0, Qt::CaseInsensitive);
        if (every >= 0) trigger.number = leadingInt(time.mid(every + 7));
        return trigger;
    }
    static const QRegularExpression past(
        QStringLiteral("^:(\\d{1,2})(?::(\\d{1,2}))?\\s+Past the hour$"),
        QRegularExpression::CaseInsensitiveOption);
    if (const QRegularExpressionMatch m = past.match(time); m.hasMatch()) {
        const int minutes = m.captured(1).toInt();
        // ":60 Past the hour" is minute 0.
        trigger.time = QTime(0, minutes % 60, m.captured(2).toInt());
        trigger.kind = m.captured(2).isEmpty() ? Kind::PastMinutes : Kind::PastSeconds;
        // The minutes are tested themselves because the remainder would hide a bad value: 75 % 60
        // is a valid minute 15. Seconds above 59 make the QTime invalid.
        if (!trigger.time.isValid() || minutes > 60) trigger.kind = Kind::Never;
        return trigger;
    }
    if (time.compare(rowtext::kWhenPlaylistEnds, Qt::CaseInsensitive) == 0) {
        trigger.kind = Kind::PlaylistEnds;
        return trigger;
    }
    if (time.compare(rowtext::kAtStartup, Qt::CaseInsensitive) == 0) {
        trigger.kind = Kind::AtStartup;
        return trigger;
    }
    if (begins(time, "Port Trigger")) {
        trigger.kind = Kind::PortTrigger;
        // The code runs from the first ":" to a second one, if any.
        trigger.text = time.section(QLatin1Char(':'), 1, 1).trimmed();
        if (trigger.text.isEmpty()) trigger.kind = Kind::Never;
        return trigger;
    }
    // The day part follows the first ", ": "08:00, 12-24" is 08:00 on 24 December of every year.
    // An unreadable time leaves the trigger at Never.
    const auto at = parseTimeOfDay(time.section(QStringLiteral(", "), 0, 0));
    if (!at) return trigger;
    const QString rest = time.section(QStringLiteral(", "), 1, 1).trimmed();
    trigger.kind = Kind::TimeOfDay;
    trigger.time = *at;
    static const QRegularExpression everyYear(QStringLiteral("^(\\d{2})-(\\d{2})$"));
    if (rest.isEmpty()) return trigger;
    // The day of every year is tried first, then a full date, then weekday names. A rest of four
    // characters or fewer, such as "M/W", skips the date reader.
    if (const QRegularExpressionMatch m = everyYear.match(rest); m.hasMatch()) {
        trigger.month = m.captured(1).toInt();
        trigger.day = m.captured(2).toInt();
    } else if (const auto date = rest.size() > 4 ? parseEventDate(rest) : std::nullopt) {
        trigger.date = date;
    } else {
        trigger.weekdays = weekdaysOf(rest);
        // A day part that names no day never comes.
        if (trigger.weekdays == 0) trigger.kind = Kind::Never;
    }
    return trigger;
}

bool EventDueTest::readable(const QString& time) {
    return parse(time).kind != Trigger::Kind::Never;
}

// The reference points into the hash and holds only until the next insertion or clear; due uses it
// within one call, and the form tests do not call compiled again.
const EventDueTest::Trigger& EventDueTest::compiled(const QString& time) {
    auto found = triggers_.constFind(time);
    if (found == triggers_.cend()) {
        // Emptying the cache costs only a new reading of each text; the occurrence counts live in
        // trigCounter_ and stay.
        if (triggers_.size() > 10000) triggers_.clear();  // texts of long-gone edits
        found = triggers_.insert(time, parse(time));
    }
    return *found;
}

bool EventDueTest::due(const QDateTime& when, EventRow& row, const DueConditions& conditions,
                       bool markFired) {
    const Trigger& trigger = compiled(row.time);
    DueSourcesDefaults fallback;
    DueSources& sources = conditions.sources ? *conditions.sources : fallback;
    using Kind = Trigger::Kind;
    switch (trigger.kind) {
        case Kind::Never:
            row.tag.clear();
            return false;
        case Kind::AtStartup:
            return edge(row, conditions.atStartup);
        case Kind::PlaylistEnds:
            return edge(row, conditions.playlistEnded);
        case Kind::PortTrigger:
            // No marker is needed, since asking consumes the arrival.
            return sources.checkBuffer(trigger.text);
        case Kind::EverySegues:
            return segueForm(trigger, row, sources, markFired);
        case Kind::Category:
            return categoryForm(trigger, row, sources, markFired);
        default:
            return timeForm(trigger, when, row, markFired);
    }
}

// PastSeconds and TimeOfDay match during a single second, so the caller has to ask about that very
// second. EveryMinutes and PastMinutes match for a whole minute, and the stamp holds back the
// repeats.
bool EventDueTest::timeForm(const Trigger& trigger, const QDateTime& when, EventRow& row,
                            bool markFired) {
    const QTime clock = when.time();
    const QDate day = when.date();
    bool matched = false;
    using Kind = Trigger::Kind;
    switch (trigger.kind) {
        case Kind::EveryMinutes:
            matched = minutesSinceOrigin(when) % trigger.number == 0;
            break;
        case Kind::PastMinutes:
            matched = clock.minute() == trigger.time.minute();
            break;
        case Kind::PastSeconds:
            matched =
                clock.minute() == trigger.time.minute() && clock.second() == trigger.time.second();
            break;
        case Kind::TimeOfDay:
            matched = sameSecond(clock, trigger.time);
            if (trigger.date) matched = matched && *trigger.date == day;
            // The moment's own year: a replayed second across New Year keeps its date.
            if (trigger.month)
                matched = matched && day.month() == trigger.month && day.day() == trigger.day;
            // Wednesday is day 3, so its bit is 8, which is set in the 42 of "Mon/Wed/Fri". Zero
            // weekdays means no limit by weekday.
            if (trigger.weekdays) matched = matched && (trigger.weekdays & (1 << day.dayOfWeek()));
            break;
        default:
            break;
    }
    if (!matched) return false;
    // Once per minute: the marker keeps the minute it fired in.
    const QString stamp = minuteStamp(when);
    // ":05 Past the hour" fires on the first pass at 10:05, meets its own stamp for the rest of
    // that minute and fires anew at 11:05, whose stamp differs.
    if (row.tag == stamp) return false;
    if (markFired) row.tag = stamp;
    return true;
}

bool EventDueTest::segueForm(const Trigger& trigger, EventRow& row, DueSources& sources,
                             bool markFired) {
    const int segues = sources.segueCount();
    // Inserting rows count the transition to the inserted track as one more.
    const bool inserts = holds(row.event, "Insert Track") || holds(row.event, "Insert URL") ||
                         holds(row.event, "Insert Category");
    // "Every 3 segues" is due at counts 3, 6 and 9. For an inserting row n is 4 and the offset 1,
    // so it is due at 3, 7 and 11.
    const int n = trigger.number + (inserts ? 1 : 0);
    const int offset = inserts ? 1 : 0;
    // Count 0 is ruled out separately, as 0 % n is 0 and a plain row would be due before any
    // transition.
    if (segues == 0 || (segues + offset) % n != 0) {
        row.tag.clear();
        return false;
    }
    const QString count = QString::number(segues);
    // The count itself is the marker, so "Every 1 segues" is due at each new count although no
    // count in between clears the tag.
    if (row.tag == count) return false;
    if (markFired) row.tag = count;
    return true;
}

bool EventDueTest::categoryForm(const Trigger& trigger, EventRow& row, DueSources& sources,
                                bool markFired) {
    // The marker stays untouched while a transition runs, so a later pass judges the row again.
    if (sources.transitionRunning()) return false;
    const std::int64_t record = sources.cuedRecord(trigger.position);
    if (record < 0) return false;  // a break or marker row
    const int segues = sources.segueCount();
    // The marker is a count, the warning sign and a record number. The sign is two UTF-16 units
    // long, hence the step of 2 to reach the record.
    const int storedCount = leadingInt(row.tag);
    const qsizetype warning = row.tag.indexOf(kWarning);
    const std::int64_t storedRecord =
        warning < 0 ? 0
                    : static_cast<std::int64_t>(rowtext::leadingNumber(row.tag.mid(warning + 2)));
    // The added slashes make whole names match: "Rock" is found in "/Pop/Rock/" but not in "/Hard
    // Rock/".
    const QString categories = QLatin1Char('/') + sources.categories(record) + QLatin1Char('/');
    const bool inCategory = record > 0 && !trigger.text.isEmpty() &&
                            categories.contains(QLatin1Char('/') + trigger.text + QLatin1Char('/'),
                                                Qt::CaseInsensitive);
    // The next record may qualify again only two transitions later.
    const bool qualifies = inCategory && storedCount < segues &&
                           (storedRecord != record || storedCount + 2 * trigger.position < segues);
    // A Before trigger due at count 5 stores 6, so nothing qualifies at 5 or 6; another record may
    // from 7, the same one only from 9, as 6 + 2 < 9. For an After trigger the position is 0, and
    // the same record may qualify at the next count.
    if (!qualifies) return false;
    bool dueNow = true;
    if (trigger.number != 0) {
        // Counts only after the occurrence has qualified, or every pass would add to it. The old
        // count is tested, so with number 3 the 1st, 4th and 7th occurrences are due.
        const int seen = trigCounter_[row.time]++;
        dueNow = seen % trigger.number == 0;
    }
    // A passed-over occurrence is marked too, else the next pass would count it again; it stores
    // the plain count, without the extra step of a Before trigger.
    if (markFired)
        row.tag = QString::number(dueNow ? segues + trigger.position : segues) + kWarning +
                  QString::number(record);
    return dueNow;
}

}  // namespace events
