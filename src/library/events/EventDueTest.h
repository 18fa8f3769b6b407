#pragma once
// The due test of one event row: is its trigger due at a moment? It keeps its memory in
// the row's tag, so an occurrence is reported once, and a condition that stays true (the
// playlist has ended, the program has started) is due once when it becomes true.
//
// This one reads the clock triggers: a time of day ("HH:MM[:SS]", or the same with "AM" or
// "PM"), optionally followed by ", " and a date (yyyy-MM-dd, or the locale's short date) or
// weekday names; "Every N min."; ":MM[:SS] Past the hour"; and the two conditions "At
// Startup" and "When Playlist ends". Other triggers (segues, categories, port triggers) are
// never due here.
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QTime>
#include <optional>

#include "library/events/EventRow.h"

namespace events {

struct DueConditions {
    bool atStartup = false;
    bool playlistEnded = false;
};

class EventDueTest {
  public:
    virtual ~EventDueTest() = default;
    virtual bool due(const QDateTime& when, EventRow& row, const DueConditions& conditions);

  private:
    // A Time cell read once: the pass asks about every row twice a second.
    struct Trigger {
        enum class Kind { Never, AtStartup, PlaylistEnds, EveryMinutes, PastTheHour, TimeOfDay };
        Kind kind = Kind::Never;
        QTime time;                 // TimeOfDay; minute and second of PastTheHour
        std::optional<QDate> date;  // TimeOfDay on one date
        int weekdays = 0;           // TimeOfDay on these days (bit n: day n, 1 = Monday)
        int minutes = 0;            // EveryMinutes
    };
    static Trigger parse(const QString& time);
    QHash<QString, Trigger> triggers_;
};

// A time-of-day text: 24-hour "HH:MM[:SS]" or 12-hour with " AM"/" PM".
std::optional<QTime> parseTimeOfDay(const QString& text);
// A date text: yyyy-MM-dd, or an older list's locale short date.
std::optional<QDate> parseEventDate(const QString& text);

}  // namespace events
