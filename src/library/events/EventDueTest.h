#pragma once
// The due test of one event row: is its trigger due at a moment? The engine asks it for every
// enabled row on every pass, and for every second it replays after a pause. The row's tag is
// its fired-marker, so an occasion (a minute, a transition count, a category occurrence) is
// reported once, and a condition that stays true (the playlist has ended, the program has
// started) is due once when it becomes true.
//
// Triggers read: "Every N min.", "Every N segues", ":MM Past the hour", ":MM:SS Past the
// hour", "When Playlist ends", "At Startup", "Port Trigger: P", the category forms ("Before
// Category: X", "After Category: X", "After every N Category: X") and a time of day alone or
// with ", " and weekdays ("Mon/Wed/Fri"), a date (yyyy-MM-dd, or an older list's locale short
// date) or a day of every year (MM-dd). Times and dates are compared as QTime and QDate.
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QLocale>
#include <QTime>
#include <cstdint>
#include <optional>

#include "library/events/EventRow.h"

namespace events {

// What the segue, category and port triggers read of the running program.
class DueSources {
  public:
    virtual ~DueSources() = default;
    // Track transitions since the program started, and whether one is under way.
    virtual int segueCount() = 0;
    virtual bool transitionRunning() = 0;
    // The on-air playlist's record at a position from the cue point (0 the playing row, 1 the
    // next); below 0 for a break or marker row, 0 for none.
    virtual std::int64_t cuedRecord(int position) = 0;
    // A library record's categories, "/"-separated.
    virtual QString categories(std::int64_t record) = 0;
    // True when the code has arrived on a trigger port (the arrival is then consumed).
    virtual bool checkBuffer(const QString& code) = 0;
};

// No program around the test: no transitions, no playlist rows, nothing on the ports.
class DueSourcesDefaults : public DueSources {
  public:
    int segueCount() override { return 0; }
    bool transitionRunning() override { return false; }
    std::int64_t cuedRecord(int) override { return 0; }
    QString categories(std::int64_t) override { return {}; }
    bool checkBuffer(const QString&) override { return false; }
};

struct DueConditions {
    bool atStartup = false;
    bool playlistEnded = false;
    DueSources* sources = nullptr;  // null: no transitions, no playlist rows, no ports
};

class EventDueTest {
  public:
    virtual ~EventDueTest() = default;
    // With markFired false the row's marker is left as it was (the category counts still go
    // on, as the occurrence was seen).
    virtual bool due(const QDateTime& when, EventRow& row, const DueConditions& conditions,
                     bool markFired = true);
    // Whether a trigger text is one this test can ever find due.
    static bool readable(const QString& time);

  private:
    // A trigger cell read once: the pass asks about every row twice a second.
    struct Trigger {
        enum class Kind {
            Never,
            EveryMinutes,
            EverySegues,
            Category,
            PastMinutes,
            PastSeconds,
            PlaylistEnds,
            AtStartup,
            PortTrigger,
            TimeOfDay,
        };
        Kind kind = Kind::Never;
        int number = 0;             // N of the repeats and of the counted category forms
        int position = 0;           // Category: 0 after the playing track, 1 before the next
        QString text;               // Category: its name; PortTrigger: the code
        QTime time;                 // TimeOfDay; the minute and second past the hour
        std::optional<QDate> date;  // TimeOfDay on one date
        int month = 0, day = 0;     // TimeOfDay on one day of every year
        int weekdays = 0;           // TimeOfDay on these days (bit n: day n, 1 = Monday)
    };
    static Trigger parse(const QString& time);
    const Trigger& compiled(const QString& time);

    bool timeForm(const Trigger& trigger, const QDateTime& when, EventRow& row, bool markFired);
    bool segueForm(const Trigger& trigger, EventRow& row, DueSources& sources, bool markFired);
    bool categoryForm(const Trigger& trigger, EventRow& row, DueSources& sources, bool markFired);

    QHash<QString, Trigger> triggers_;
    // Qualifying occurrences each counted category trigger ("After every 3 Category: X") has
    // seen, by its whole text: rows of one text share the count, and it runs on through every
    // load of the events list, so a reload does not start the count again.
    QHash<QString, int> trigCounter_;
};

// The marker a time form keeps: the moment's date and minute ("yyyy-MM-dd HH:mm"). The same
// wall-clock minute met again on one day (the hour the clocks go back) does not fire twice.
QString minuteStamp(const QDateTime& when);

// A time-of-day text: the system's short or long time form, 24-hour "HH:MM[:SS]" ("." may
// stand for ":") or 12-hour with AM/PM.
std::optional<QTime> parseTimeOfDay(const QString& text);
// The system's long time form without its time-zone name (hours, minutes and seconds).
QString longTimeForm(const QLocale& locale);
// A date text: yyyy-MM-dd, the system's short date form, or an older list's US short date;
// two-digit years fall between 1981 and 2080.
std::optional<QDate> parseEventDate(const QString& text);

}  // namespace events
