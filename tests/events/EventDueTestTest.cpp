// The due test as tables: clock triggers (24-hour and AM/PM times, dates old and new, weekdays,
// every year, repeats, the year's turn and the days the clocks change), segue and category
// triggers against a fake playlist, and the conditions that fire once per edge.
#include <gtest/gtest.h>

#include <QLocale>
#include <QTimeZone>
#include <map>

#include "library/events/EventDueTest.h"

using namespace events;

namespace {

// One clock trigger as typed in the list, the moment it is tested at and whether it must be due
// then.
struct DueCase {
    const char* name;
    QString time;
    QDateTime when;
    bool due;
};

// A moment in the computer's local time, which is what the clock triggers are compared with.
QDateTime at(int y, int m, int d, int h, int min, int s = 0) {
    return QDateTime(QDate(y, m, d), QTime(h, min, s));
}

// The running program as the segue and category forms read it.
struct DueFakeStation : DueSources {
    int segues = 0;
    bool transition = false;
    std::int64_t playing = 0, next = 0;
    std::map<std::int64_t, QString> cats;
    QStringList arrived;
    int segueCount() override { return segues; }
    bool transitionRunning() override { return transition; }
    // Position 0 is the playing row; any other position answers with the next one.
    std::int64_t cuedRecord(int position) override { return position == 0 ? playing : next; }
    // A record without an entry, such as the -1 of a break row, gives an empty string and so
    // belongs to no category.
    QString categories(std::int64_t record) override { return cats[record]; }
    // Asking uses up the arrival: one copy of the code is removed, and the answer is true only if
    // there was one to remove.
    bool checkBuffer(const QString& code) override { return arrived.removeOne(code); }
};

// Keeps a pointer to the station, not a copy, so the station must outlive the call; changes made
// to it between two calls are seen by the next.
DueConditions with(DueFakeStation& station) {
    DueConditions conditions;
    conditions.sources = &station;
    return conditions;
}

}  // namespace

TEST(EventDueTest, ClockTriggersAreDueAtTheirMoment) {
    // 2 March 2026 is a Monday, which the weekday cases rely on: the 1st is a Sunday, the 4th a
    // Wednesday, the 5th a Thursday and the 7th a Saturday. Triggers with a time of day are due in
    // their exact second, whereas repeats and ":30 Past the hour" are due throughout their minute
    // unless seconds are given.
    const DueCase cases[] = {
        {"24-hour", QStringLiteral("14:05"), at(2026, 3, 2, 14, 5), true},
        {"24-hour a second late", QStringLiteral("14:05"), at(2026, 3, 2, 14, 5, 1), false},
        {"with seconds", QStringLiteral("14:05:30"), at(2026, 3, 2, 14, 5, 30), true},
        {"dot for colon", QStringLiteral("14.05"), at(2026, 3, 2, 14, 5), true},
        {"PM", QStringLiteral("2:05 PM"), at(2026, 3, 2, 14, 5), true},
        {"PM not in the morning", QStringLiteral("2:05 PM"), at(2026, 3, 2, 2, 5), false},
        {"AM", QStringLiteral("10:30 AM"), at(2026, 3, 2, 10, 30), true},
        {"12 AM is midnight", QStringLiteral("12:00 AM"), at(2026, 3, 2, 0, 0), true},
        {"12 PM is noon", QStringLiteral("12:00 PM"), at(2026, 3, 2, 12, 0), true},
        {"date", QStringLiteral("10:00, 2026-03-02"), at(2026, 3, 2, 10, 0), true},
        {"other date", QStringLiteral("10:00, 2026-03-03"), at(2026, 3, 2, 10, 0), false},
        {"a date gone by", QStringLiteral("10:00, 2025-03-02"), at(2026, 3, 2, 10, 0), false},
        {"New Year", QStringLiteral("00:00, 2027-01-01"), at(2027, 1, 1, 0, 0), true},
        {"older short date", QStringLiteral("10:00, 3/2/26"), at(2026, 3, 2, 10, 0), true},
        {"every year", QStringLiteral("10:30 AM, 05-17"), at(2031, 5, 17, 10, 30), true},
        {"every year, other day", QStringLiteral("10:30 AM, 05-17"), at(2031, 5, 18, 10, 30),
         false},
        {"every year at New Year", QStringLiteral("00:00, 01-01"), at(2027, 1, 1, 0, 0), true},
        {"weekday list", QStringLiteral("10:30 AM, Mon/Wed/Fri"), at(2026, 3, 4, 10, 30), true},
        {"weekday list, other day", QStringLiteral("10:30 AM, Mon/Wed/Fri"), at(2026, 3, 3, 10, 30),
         false},
        {"Sunday", QStringLiteral("09:00, Sun"), at(2026, 3, 1, 9, 0), true},
        {"days after the second comma", QStringLiteral("10:00, Mon, Wed"), at(2026, 3, 4, 10, 0),
         false},
        {"one- and two-letter days", QStringLiteral("10:00, M/Th/Sa"), at(2026, 3, 5, 10, 0), true},
        {"one-letter Saturday", QStringLiteral("10:00, M/S"), at(2026, 3, 7, 10, 0), true},
        {"long weekday", QStringLiteral("10:00, Tuesday"), at(2026, 3, 2, 10, 0), false},
        {"no day named", QStringLiteral("10:00, Someday"), at(2026, 3, 2, 10, 0), false},
        {"every 15 minutes", QStringLiteral("Every 15 min."), at(2026, 3, 2, 10, 45), true},
        {"every 15 minutes within the minute", QStringLiteral("Every 15 min."),
         at(2026, 3, 2, 10, 45, 40), true},
        {"every 15 minutes off the mark", QStringLiteral("Every 15 min."), at(2026, 3, 2, 10, 50),
         false},
        {"lower case", QStringLiteral("every 5 min."), at(2026, 3, 2, 10, 5), true},
        {"every 0 minutes", QStringLiteral("Every 0 min."), at(2026, 3, 2, 10, 0), false},
        // Counted from 00:00 on 1 January 1904, across midnight: 44621 days * 1440 is 40
        // minutes past a multiple of 100.
        {"every 100 minutes from the origin", QStringLiteral("Every 100 min."),
         at(2026, 3, 2, 1, 0), true},
        {"every 100 minutes, not at midnight", QStringLiteral("Every 100 min."),
         at(2026, 3, 2, 0, 0), false},
        {"every 1000 minutes read whole", QStringLiteral("Every 1000 min."), at(2026, 3, 2, 12, 40),
         true},
        {"past the hour", QStringLiteral(":30 Past the hour"), at(2026, 3, 2, 7, 30), true},
        {"past the hour within the minute", QStringLiteral(":30 Past the hour"),
         at(2026, 3, 2, 7, 30, 59), true},
        {":60 is minute 0", QStringLiteral(":60 Past the hour"), at(2026, 3, 2, 8, 0), true},
        {"past the hour with seconds", QStringLiteral(":07:30 Past the hour"),
         at(2026, 3, 2, 7, 7, 30), true},
        {"past the hour, other second", QStringLiteral(":07:30 Past the hour"),
         at(2026, 3, 2, 7, 7, 31), false},
        {"not a time", QStringLiteral("25:00"), at(2026, 3, 2, 1, 0), false},
        {"unknown text", QStringLiteral("Whenever"), at(2026, 3, 2, 1, 0), false},
    };
    // One object serves the whole table, so a case that fired must not block a later row with the
    // same text.
    EventDueTest due;
    for (const auto& c : cases) {
        EventRow row;
        row.time = c.time;
        // Clock triggers need no station, so the conditions stay empty.
        EXPECT_EQ(due.due(c.when, row, {}), c.due) << c.name;
        // The first call marked the row as fired, so asking again at the same moment must be
        // refused. Rows that were not due have nothing to repeat.
        if (c.due) {
            EXPECT_FALSE(due.due(c.when, row, {})) << c.name << ": once in its minute";
        }
    }
}

// A time and date typed or written in the system's own short and long forms is read back in
// that system: day-half words before or after the time, other digits and separators, and
// two-digit years between 1981 and 2080; the fixed forms of older lists still read.
TEST(EventDueTest, TheSystemsOwnTimeAndDateFormsAreReadBack) {
    // The default locale is shared by the whole process; it is kept here and put back near the
    // end. The checks in between are expectations, which do not leave the test early, so the
    // restoring line is reached.
    const QLocale before;
    const QDate date(2026, 3, 2);
    for (const char* name : {"C", "en_US", "de_DE", "ko_KR", "fi_FI", "ja_JP", "bg_BG", "ar_EG"}) {
        SCOPED_TRACE(name);
        // Must come before the next line, because a QLocale made without a name takes the default
        // in force at that moment.
        QLocale::setDefault(QLocale(QString::fromLatin1(name)));
        const QLocale locale;
        // The trigger text is written by the same locale that has to read it, so the test needs no
        // list of each system's spellings.
        const QString day = locale.toString(date, QLocale::ShortFormat);
        const QString shortTime = locale.toString(QTime(14, 5), QLocale::ShortFormat);
        const QString longTime = locale.toString(QTime(14, 5, 30), longTimeForm(locale));
        EventDueTest due;
        EventRow row;
        row.time = shortTime + QStringLiteral(", ") + day;
        EXPECT_TRUE(due.due(at(2026, 3, 2, 14, 5), row, {})) << row.time.toStdString();
        EventRow withSeconds;
        withSeconds.time = longTime + QStringLiteral(", ") + day;
        // The wrong day is asked first, while the row has not yet fired. After the call below, a
        // refusal could also come from the once-only mark and would prove nothing about the date.
        EXPECT_FALSE(due.due(at(2026, 3, 3, 14, 5, 30), withSeconds, {})) << "another day";
        EXPECT_TRUE(due.due(at(2026, 3, 2, 14, 5, 30), withSeconds, {}))
            << withSeconds.time.toStdString();
        // Checked under every locale in the list, since a saved event list may be opened on a
        // system with other settings.
        EXPECT_EQ(parseEventDate(QStringLiteral("2026-03-02")), date) << "the older fixed form";
        EXPECT_EQ(parseTimeOfDay(QStringLiteral("14:05")), QTime(14, 5));
    }
    // The German short form gives the day first and a two-digit year. The two dates sit at the
    // edges of the hundred-year window: 81 is read as 1981 and 80 as 2080.
    QLocale::setDefault(QLocale(QStringLiteral("de_DE")));
    EXPECT_EQ(parseEventDate(QStringLiteral("02.03.81")), QDate(1981, 3, 2));
    EXPECT_EQ(parseEventDate(QStringLiteral("02.03.80")), QDate(2080, 3, 2));
    QLocale::setDefault(before);
    // Month first: 3/2/26 is 2 March, not 3 February. It is read under the locale the test began
    // with.
    EXPECT_EQ(parseEventDate(QStringLiteral("3/2/26")), date) << "an older list's US form";
}

TEST(EventDueTest, RepeatsFireOncePerMinuteAndAgainNextTime) {
    EventDueTest due;
    EventRow row;
    row.time = QStringLiteral("Every 15 min.");
    // Five seconds into the minute is still due, so a pass that comes late does not lose a repeat.
    EXPECT_TRUE(due.due(at(2026, 3, 2, 10, 15, 5), row, {}));
    // The next second lies in the minute that has already fired.
    EXPECT_FALSE(due.due(at(2026, 3, 2, 10, 15, 6), row, {}));
    EXPECT_FALSE(due.due(at(2026, 3, 2, 10, 16), row, {}));
    // The row is the same object throughout: its mark blocks the minute 10:15 but not the next
    // multiple of 15.
    EXPECT_TRUE(due.due(at(2026, 3, 2, 10, 30), row, {}));
    // A daily time fires again the next day.
    EventRow daily;
    daily.time = QStringLiteral("08:00");
    EXPECT_TRUE(due.due(at(2026, 3, 2, 8, 0), daily, {}));
    // The mark has to include the day as well as the time, or a daily event would fire once and
    // then stay silent.
    EXPECT_TRUE(due.due(at(2026, 3, 3, 8, 0), daily, {}));
    // Without marking, a due row stays due.
    EventRow unmarked;
    unmarked.time = QStringLiteral("08:00");
    // The last argument turns marking off, which lets a caller ask whether a row is due without
    // using up its turn.
    EXPECT_TRUE(due.due(at(2026, 3, 2, 8, 0), unmarked, {}, false));
    EXPECT_TRUE(due.due(at(2026, 3, 2, 8, 0), unmarked, {}, false));
}

TEST(EventDueTest, DaysTheClocksChangeFireEachWallClockTimeOnce) {
    const QTimeZone berlin("Europe/Berlin");
    // The zone comes from the system's time zone data; without it the times below would mean
    // nothing, so the test stops here.
    ASSERT_TRUE(berlin.isValid());
    EventDueTest due;
    // 25 October 2026: 02:30 comes twice; the event fires at the first only.
    EventRow twice;
    twice.time = QStringLiteral("02:30");
    // A local 02:30 is ambiguous on this day, so the moment is built from UTC: 00:30 UTC is 02:30
    // in summer time, and an hour later 01:30 UTC is 02:30 again in winter time.
    const QDateTime first =
        QDateTime(QDate(2026, 10, 25), QTime(0, 30), QTimeZone::utc()).toTimeZone(berlin);
    ASSERT_EQ(first.time(), QTime(2, 30));
    const QDateTime second = first.addSecs(3600);
    ASSERT_EQ(second.time(), QTime(2, 30));
    EXPECT_TRUE(due.due(first, twice, {}));
    EXPECT_FALSE(due.due(first.addSecs(1), twice, {}));
    // An hour of real time has passed, but the wall clock shows the same date and minute, and that
    // is what the mark goes by.
    EXPECT_FALSE(due.due(second, twice, {}));
    // 29 March 2026: the clocks go from 02:00 to 03:00; the repeat goes on by the wall clock.
    EventRow repeat;
    repeat.time = QStringLiteral("Every 30 min.");
    const QDateTime before(QDate(2026, 3, 29), QTime(1, 30), berlin);
    EXPECT_TRUE(due.due(before, repeat, {}));
    // addSecs counts real seconds: half an hour after 01:30 the clock shows 03:00, since 02:00 to
    // 03:00 does not exist that day.
    const QDateTime after = before.addSecs(1800);
    ASSERT_EQ(after.time(), QTime(3, 0));
    // By the wall clock, 03:00 is 180 minutes past midnight, a multiple of 30, so the repeat goes
    // on without a gap.
    EXPECT_TRUE(due.due(after, repeat, {}));
}

TEST(EventDueTest, ConditionsFireOncePerEdge) {
    EventDueTest due;
    EventRow startup;
    startup.time = QStringLiteral("At Startup");
    DueConditions up;
    up.atStartup = true;
    EXPECT_TRUE(due.due(at(2026, 3, 2, 8, 0), startup, up));
    // The condition still holds a second later, but it has not fallen in between, so there is no
    // new edge.
    EXPECT_FALSE(due.due(at(2026, 3, 2, 8, 0, 1), startup, up));
    EXPECT_FALSE(due.due(at(2026, 3, 2, 8, 0, 2), startup, {}));

    EventRow ends;
    ends.time = QStringLiteral("When Playlist ends");
    DueConditions ended;
    ended.playlistEnded = true;
    EXPECT_TRUE(due.due(at(2026, 3, 2, 8, 0), ends, ended));
    EXPECT_FALSE(due.due(at(2026, 3, 2, 8, 0, 1), ends, ended));
    // More than a check: this call shows the row that the condition has fallen, which arms it
    // again. Without it the next call would be refused like the one before.
    EXPECT_FALSE(due.due(at(2026, 3, 2, 8, 0, 2), ends, {}));
    EXPECT_TRUE(due.due(at(2026, 3, 2, 8, 0, 3), ends, ended)) << "a new end";

    DueFakeStation station;
    EventRow port;
    port.time = QStringLiteral("Port Trigger: GO");
    EXPECT_FALSE(due.due(at(2026, 3, 2, 8, 0), port, with(station)));
    station.arrived << QStringLiteral("GO");
    EXPECT_TRUE(due.due(at(2026, 3, 2, 8, 0), port, with(station)));
    // The time is the same as in the call before, and what stops the row is the station's emptied
    // buffer, not a mark for the minute.
    EXPECT_FALSE(due.due(at(2026, 3, 2, 8, 0), port, with(station))) << "the arrival is used";
    // The code ends at a second ":".
    port.time = QStringLiteral("Port Trigger: 7 :second");
    station.arrived << QStringLiteral("7");
    // The same row fires twice within one second because a new code arrived. The space before the
    // second ":" is not part of the code.
    EXPECT_TRUE(due.due(at(2026, 3, 2, 8, 0), port, with(station)));
}

TEST(EventDueTest, SegueTriggersCountTransitions) {
    struct SegueCase {
        const char* name;
        QString action;
        int segues;
        bool due;
    };
    // All cases use "Every 4 segues". A plain action is due when the count is a multiple of 4. An
    // action that inserts a track adds its own transition, so one more than the count must be a
    // multiple of 5: 4 and 9 are due, but 8 gives 9 and is not. A count of 0 divides evenly too
    // and has to be excluded separately.
    const SegueCase cases[] = {
        {"never before the first transition", QStringLiteral("Insert Break"), 0, false},
        {"a multiple of 4", QStringLiteral("Insert Break"), 8, true},
        {"not a multiple", QStringLiteral("Insert Break"), 6, false},
        {"inserting: the inserted track counts", QStringLiteral("Insert Track: A B"), 4, true},
        {"inserting: 8 + 1 is no multiple of 5", QStringLiteral("Insert Track: A B"), 8, false},
        {"inserting a URL", QStringLiteral("Insert URL: http://x/y.mp3"), 9, true},
    };
    EventDueTest due;
    for (const auto& c : cases) {
        DueFakeStation station;
        station.segues = c.segues;
        EventRow row;
        row.time = QStringLiteral("Every 4 segues");
        row.event = c.action;
        EXPECT_EQ(due.due(at(2026, 3, 2, 8, 0), row, with(station)), c.due) << c.name;
        // The clock has moved on but the count has not, and the mark goes by the count; otherwise
        // the event would fire on each pass until the next transition.
        if (c.due) {
            EXPECT_FALSE(due.due(at(2026, 3, 2, 8, 0, 1), row, with(station)))
                << c.name << ": once per count";
        }
    }
    // A longer number is read whole, not as its first three digits.
    DueFakeStation station;
    EventRow row;
    row.time = QStringLiteral("Every 1000 segues");
    // Cut to three digits, the interval would read 100 and the row would be due here.
    station.segues = 100;
    EXPECT_FALSE(due.due(at(2026, 3, 2, 8, 0), row, with(station)));
    station.segues = 1000;
    EXPECT_TRUE(due.due(at(2026, 3, 2, 8, 0), row, with(station)));
}

TEST(EventDueTest, CategoryTriggersFollowThePlayingAndNextTracks) {
    EventDueTest due;
    DueFakeStation station;
    // The names cover two traps: "Jingles" is the beginning of another category's name, and record
    // 3 belongs to two categories separated by a slash.
    station.cats = {{1, QStringLiteral("Jingles")},
                    {2, QStringLiteral("Jingles 2")},
                    {3, QStringLiteral("Music/News")}};
    const QDateTime now = at(2026, 3, 2, 8, 0);

    EventRow after;
    after.time = QStringLiteral("After Category: Jingles");
    station.segues = 1;
    station.playing = 2;
    // Not being due must leave no mark, because the next call fires at the same transition count
    // with another playing record.
    EXPECT_FALSE(due.due(now, after, with(station))) << "Jingles 2 is another category";
    station.playing = 1;
    EXPECT_TRUE(due.due(now, after, with(station)));
    EXPECT_FALSE(due.due(now, after, with(station))) << "once per transition count";
    station.segues = 2;
    station.transition = true;
    // During a transition the trigger waits without using up the count, so it can still fire at
    // count 2 once the transition is over.
    EXPECT_FALSE(due.due(now, after, with(station))) << "not during a transition";
    station.transition = false;
    EXPECT_TRUE(due.due(now, after, with(station)));
    station.segues = 3;
    // A break row has no category, so the trigger finds nothing although the count is new.
    station.playing = -1;
    EXPECT_FALSE(due.due(now, after, with(station))) << "a break row";

    EventRow before;
    before.time = QStringLiteral("Before Category: News");
    station.segues = 5;
    // "Before" looks at the next record, not the playing one, which is still the break row here.
    // "News" matches as the second of record 3's two categories.
    station.next = 3;
    EXPECT_TRUE(due.due(now, before, with(station)));
    station.segues = 6;
    // With the same record still next, a new transition count alone is not enough. After firing at
    // 5 the row stays quiet at 6, 7 and 8 and is due again at 9.
    EXPECT_FALSE(due.due(now, before, with(station))) << "the same next record";
    station.segues = 7;
    EXPECT_FALSE(due.due(now, before, with(station)));
    station.segues = 8;
    EXPECT_FALSE(due.due(now, before, with(station)));
    station.segues = 9;
    EXPECT_TRUE(due.due(now, before, with(station))) << "more than 2 past its count";
}

// A counted category trigger keeps one count for its text: rows of that text take turns,
// and a row loaded again (a new row of the same text) goes on with the count.
TEST(EventDueTest, CountedCategoryTriggersShareOneCountThatOutlivesTheirRows) {
    // The counts belong to this object, not to the rows, so the whole test has to use the same
    // one.
    EventDueTest due;
    DueFakeStation station;
    station.cats = {{1, QStringLiteral("X")}};
    station.playing = 1;
    const QDateTime now = at(2026, 3, 2, 8, 0);
    const QString everyThird = QStringLiteral("After every 3 Category: X");
    std::vector<int> fired;
    EventRow loaded;
    loaded.time = everyThird;
    for (int segue = 1; segue <= 4; ++segue) {
        station.segues = segue;
        // Each call at a new transition count moves the counter on, even when the answer is no.
        // Counted from 0, segues 1 to 4 are occurrences 0 to 3, and those divisible by 3 are due:
        // segues 1 and 4.
        if (due.due(now, loaded, with(station))) fired.push_back(segue);
    }
    EXPECT_EQ(fired, (std::vector<int>{1, 4}));

    // The list loaded again: its rows are new, the count is not.
    EventRow reloaded, twin, other;
    reloaded.time = twin.time = everyThird;
    // A different text has a count of its own, which starts at 0 at segue 5; with an interval of
    // 2, its occurrences 0 and 2 fall on segues 5 and 7.
    other.time = QStringLiteral("After every 2 Category: X");
    fired.clear();
    std::vector<int> twinFired, otherFired;
    for (int segue = 5; segue <= 8; ++segue) {
        station.segues = segue;
        // The order of these calls decides who gets which occurrence. At segue 5 the reloaded row
        // takes 4 and its twin 5; at segue 6 they take 6 and 7, so the reloaded row fires; at
        // segue 7 they take 8 and 9, so the twin does.
        if (due.due(now, reloaded, with(station))) fired.push_back(segue);
        if (due.due(now, twin, with(station))) twinFired.push_back(segue);
        if (due.due(now, other, with(station))) otherFired.push_back(segue);
    }
    // Occurrences 4 to 11 of the shared count fall to the two rows in turn; 6 and 9 are due.
    EXPECT_EQ(fired, (std::vector<int>{6}));
    EXPECT_EQ(twinFired, (std::vector<int>{7}));
    EXPECT_EQ(otherFired, (std::vector<int>{5, 7}));
    // The tag was renewed at the last segue although the row was not due there. Its two numbers
    // match the transition count 8 and the playing record 1 of that call.
    EXPECT_EQ(reloaded.tag, QStringLiteral("8\u26A0\uFE0F1"));
}
