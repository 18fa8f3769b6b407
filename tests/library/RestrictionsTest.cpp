// Date and daypart restrictions against a set clock.
#include <gtest/gtest.h>

#include <ctime>
#include <stdexcept>

#include "LibrarySeamDoubles.h"
#include "library/zuDb.h"

namespace {

// Checks whether zuDb lets a track play, given its stored dates and times of day and a clock set
// by the test. The host double hands zuDb the time held in the fixture, and at() changes that time
// between questions. A test stores start and stop, enables the restriction, sets the clock and
// then asks. Date spans are judged by whole days and dayparts by whole minutes, with both ends
// included. Where a date cannot be read, the record does not exist or the clock fails, the answer
// is that the track is allowed.
class RestrictionsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Makes record 1, the one the tests put their restrictions on.
        db.newRecord();
        // Reads the member at each call, so a later at() takes effect without setting the function
        // again.
        host.clock = [this] { return clock; };
    }
    void at(const char* text) {
        clock =
            QDateTime::fromString(QString::fromLatin1(text), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        // A mistyped time in a test would otherwise give an invalid clock and a misleading result.
        // The ASSERT leaves this helper, not the calling test.
        ASSERT_TRUE(clock.isValid()) << text;
    }
    zuDb db;
    QDateTime clock;
    HostDouble host;
};

TEST_F(RestrictionsTest, DateSpan) {
    // Start is stored as text and stop as a date; both forms are accepted.
    db.restrictDateStart(1, 0, QStringLiteral("2025-05-01 00:00:00"));
    db.restrictDateStop(1, 0, QDate(2025, 5, 31));
    at("2025-04-30 12:00:00");
    EXPECT_TRUE(db.restrictDateAllowedToday(1, 0));  // not enabled yet
    db.restrictDateEnabled(1, 0, true);
    EXPECT_EQ(db.restrictDateEnabled(1, 0).toString(), QStringLiteral("True"));
    struct Case {
        const char* when;
        bool allowed;
    };
    // The stop day counts to its end although no time was stored with it: 31 May 23:59 is allowed,
    // 1 June 00:00 is not. The last case shows that the year counts as well.
    for (const Case& c : {Case{"2025-05-01 00:00:00", true}, Case{"2025-05-31 23:59:00", true},
                          Case{"2025-04-30 23:59:59", false}, Case{"2025-06-01 00:00:00", false},
                          Case{"2026-05-15 12:00:00", false}}) {
        at(c.when);
        EXPECT_EQ(db.restrictDateAllowedToday(1, 0), c.allowed) << c.when;
    }
    // The clock still stands at 15 May 2026, long past the stop date. An unreadable start
    // therefore lifts the whole restriction, not just its own side.
    db.restrictDateStart(1, 0, QStringLiteral("not a date"));
    EXPECT_TRUE(db.restrictDateAllowedToday(1, 0));
    db.restrictDateStart(1, 0, QStringLiteral("2025-06-10 00:00:00"));
    // Start is 10 June and stop 31 May. The clock lies between them, so swapping the two dates
    // would allow this day; they are not swapped.
    at("2025-06-05 12:00:00");
    EXPECT_FALSE(db.restrictDateAllowedToday(1, 0));  // start after stop: no day at all
    // Switching off leaves the dates stored but unused: the same day that was refused is now
    // allowed.
    db.restrictDateEnabled(1, 0, false);
    EXPECT_EQ(db.restrictDateEnabled(1, 0).toString(), QString());
    EXPECT_TRUE(db.restrictDateAllowedToday(1, 0));
}

TEST_F(RestrictionsTest, DaypartSpans) {
    struct Case {
        const char* start;
        const char* stop;
        const char* when;
        bool allowed;
    };
    // A start later than its stop runs over midnight. For 22:00 to 02:00, 23:30 passes as it is
    // after the start, 00:00 passes as it is before the stop, and 02:01 is neither. The stop
    // minute counts in full, so 17:00:59 is in and 17:01:00 is out. Equal start and stop mean that
    // one minute, not the whole day.
    const Case cases[] = {
        {"22:00:00", "02:00:00", "22:00:00", true},  {"22:00:00", "02:00:00", "23:30:00", true},
        {"22:00:00", "02:00:00", "00:00:00", true},  {"22:00:00", "02:00:00", "02:00:00", true},
        {"22:00:00", "02:00:00", "02:01:00", false}, {"22:00:00", "02:00:00", "21:59:00", false},
        {"09:00:00", "17:00:00", "09:00:00", true},  {"09:00:00", "17:00:00", "17:00:59", true},
        {"09:00:00", "17:00:00", "08:59:00", false}, {"09:00:00", "17:00:00", "17:01:00", false},
        {"12:00:00", "12:00:00", "12:00:30", true},  {"12:00:00", "12:00:00", "12:01:00", false},
    };
    db.restrictDaypartEnabled(1, 0, QStringLiteral("True"));
    for (const Case& c : cases) {
        // The start carries a date from another year and the stop none; only the time of day may
        // matter.
        db.restrictDaypartStart(1, 0, QStringLiteral("2020-01-01 ") + QString::fromLatin1(c.start));
        db.restrictDaypartStop(1, 0, QString::fromLatin1(c.stop));
        at((std::string("2025-03-03 ") + c.when).c_str());
        EXPECT_EQ(db.restrictDaypartAllowedNow(1, 0), c.allowed)
            << c.start << "-" << c.stop << " " << c.when;
    }
    at("2025-03-03 10:00:00");
    db.restrictDaypartStart(1, 0, QStringLiteral("14:30:00"));
    // A bare time is read back on the clock's current day.
    EXPECT_EQ(db.restrictDaypartStart(1, 0).toDateTime(),
              QDateTime(QDate(2025, 3, 3), QTime(14, 30)));
    // No stored time is the current one, never midnight: a picker starts from now.
    db.restrictDaypartStart(1, 0, QString());
    // A text of blanks counts as no time, just like the empty one.
    db.restrictDaypartStop(1, 0, QStringLiteral(" "));
    EXPECT_EQ(db.restrictDaypartStart(1, 0).toDateTime(),
              QDateTime(QDate(2025, 3, 3), QTime(10, 0)));
    EXPECT_EQ(db.restrictDaypartStop(1, 0).toDateTime(),
              QDateTime(QDate(2025, 3, 3), QTime(10, 0)));
}

// Stored dates of every shape read as the toolkit's date reader reads them: the program's own
// digits are read by hand, anything else by that reader.
TEST_F(RestrictionsTest, DateTextsReadAsTheToolkitReadsThem) {
    const char* texts[] = {"2025-05-01",
                           "2025-05-01 10:00",
                           "2025-05-01 10:00:00",
                           " 2025-05-01 23:59:59 ",
                           "2025-5-1",
                           "2025-05-01T10:00:00",
                           "2025-02-30",
                           "2025-02-29 10:00",
                           "2024-02-29 10:00",
                           "2025-05-01 24:00:00",
                           "2025-05-01 10:60",
                           "2025-05-01 10:00:0x",
                           "2025/05/01",
                           "20250501",
                           "",
                           "0000-01-01",
                           "2025-05-01  10:00:00",
                           "2025-13-01 10:00:00"};
    db.restrictDateEnabled(1, 0, true);
    // Later than every date in the list, so the start alone decides the result.
    db.restrictDateStop(1, 0, QStringLiteral("2030-01-01"));
    for (const char* text : texts) {
        // Blanks around a stored text are ignored, so the expected date is read from the trimmed
        // text.
        const QString t = QString::fromLatin1(text).trimmed();
        QDate expected;
        // The first form that fits gives the expected date; if none fits, it stays invalid.
        for (const char* form : {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd HH:mm", "yyyy-MM-dd"}) {
            const QDateTime d = QDateTime::fromString(t, QString::fromLatin1(form));
            if (d.isValid()) {
                expected = d.date();
                break;
            }
        }
        db.restrictDateStart(1, 0, QString::fromLatin1(text));
        // A text that gives no date needs some day to be asked about; any day before the stop will
        // do.
        const QDate probe = expected.isValid() ? expected : QDate(2025, 5, 1);
        at((probe.addDays(-1).toString(QStringLiteral("yyyy-MM-dd")) + " 12:00:00")
               .toLatin1()
               .constData());
        // On the day before, a readable start refuses and an unreadable one allows. "2024-02-29
        // 10:00" is refused on 28 February 2024, while "2025-02-30" is no date and restricts
        // nothing.
        EXPECT_EQ(db.restrictDateAllowedToday(1, 0), !expected.isValid()) << text;
        at((probe.toString(QStringLiteral("yyyy-MM-dd")) + " 12:00:00").toLatin1().constData());
        // On the day itself both kinds allow: the start day is included, and an unreadable start
        // does not restrict.
        EXPECT_TRUE(db.restrictDateAllowedToday(1, 0)) << text;
    }
}

// A start or stop whose local time a change to summer time skips (02:30 on the last Sunday
// of March in central Europe) still restricts: the dates and minutes are the stored ones.
TEST_F(RestrictionsTest, ATimeInTheSpringGapStillRestricts) {
    const QByteArray zone = qgetenv("TZ");
    // Remembered apart from the value, so that a variable that was not set is removed again and
    // not left empty.
    const bool hadZone = qEnvironmentVariableIsSet("TZ");
    // A zone rule in POSIX form: summer time from the last Sunday in March to the last Sunday in
    // October. The test does not depend on the machine's own zone.
    qputenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3");
    // The C library takes up the changed variable with this call.
    tzset();
    db.restrictDateEnabled(1, 0, true);
    // On this day the clock jumps from 02:00 to 03:00, so this local time does not exist.
    db.restrictDateStart(1, 0, QStringLiteral("2025-03-30 02:30:00"));
    db.restrictDateStop(1, 0, QStringLiteral("2025-04-30 00:00:00"));
    at("2025-03-29 12:00:00");
    // Results are collected while the test zone is in force and checked after the old one is back.
    const bool dayBefore = db.restrictDateAllowedToday(1, 0);
    at("2025-03-30 12:00:00");
    const bool firstDay = db.restrictDateAllowedToday(1, 0);
    db.restrictDaypartEnabled(1, 0, true);
    db.restrictDaypartStart(1, 0, QStringLiteral("02:30:00"));
    // The start lies in the gap and the stop after it. By the stored minutes 03:15 is inside the
    // span and 04:00 is past it.
    db.restrictDaypartStop(1, 0, QStringLiteral("03:30:00"));
    at("2025-03-30 04:00:00");
    const bool afterTheSpan = db.restrictDaypartAllowedNow(1, 0);
    at("2025-03-30 03:15:00");
    const bool inTheSpan = db.restrictDaypartAllowedNow(1, 0);
    if (hadZone) {
        qputenv("TZ", zone);
    } else {
        qunsetenv("TZ");
    }
    tzset();
    EXPECT_FALSE(dayBefore);
    EXPECT_TRUE(firstDay);
    EXPECT_FALSE(afterTheSpan);
    EXPECT_TRUE(inTheSpan);
}

// Within one moment every test reads the clock once: a draw judges all its tracks at the
// instant it began, even when the clock passes midnight during it.
TEST_F(RestrictionsTest, OneMomentJudgesEveryTrackAtTheSameInstant) {
    db.newRecord();
    for (const zuDb::Index r : {1, 2}) {
        db.restrictDateEnabled(r, 0, true);
        db.restrictDateStart(r, 0, QStringLiteral("2025-05-01"));
        db.restrictDateStop(r, 0, QStringLiteral("2025-05-01"));
    }
    // Each reading moves the clock on by a day: the first gives 1 May 23:59:59, the second 2 May.
    QDateTime next(QDate(2025, 5, 1), QTime(23, 59, 59));
    host.clock = [&] {
        const QDateTime read = next;
        next = next.addDays(1);
        return read;
    };
    {
        // While this object lives, the time read first is kept. If the second track caused another
        // reading, it would be judged on 2 May, after its stop, and refused.
        const zuDbData::SameMoment moment(db);
        EXPECT_TRUE(db.restrictDateAllowedToday(1, 0));
        EXPECT_TRUE(db.restrictDateAllowedToday(2, 0));
    }
    EXPECT_FALSE(db.restrictDateAllowedToday(1, 0));  // the clock is read again
}

TEST_F(RestrictionsTest, OutOfRangeAllows) {
    at("2025-03-03 10:00:00");
    // Numbers below and above the possible records have no restriction to judge, so they are
    // allowed and not refused.
    EXPECT_TRUE(db.restrictDateAllowedToday(-1, 0));
    EXPECT_TRUE(db.restrictDaypartAllowedNow(db.songMaxRecordSpace() + 1, 0));
}

}  // namespace

// A test that fails on the way is reported and never takes a track out of rotation or
// playlist as if it were restricted.
TEST_F(RestrictionsTest, AFailingTestAllowsTheTrack) {
    db.restrictDateEnabled(1, 0, true);
    db.restrictDateStart(1, 0, QStringLiteral("2025-05-01 00:00:00"));
    db.restrictDateStop(1, 0, QStringLiteral("2025-05-31 00:00:00"));
    db.restrictDaypartEnabled(1, 0, true);
    db.restrictDaypartStart(1, 0, QStringLiteral("09:00:00"));
    db.restrictDaypartStop(1, 0, QStringLiteral("10:00:00"));
    // Both restrictions are complete and enabled, so neither question can be answered without the
    // clock, which now throws at every reading. The exception must stay inside the two calls.
    host.clock = []() -> QDateTime { throw std::runtime_error("no clock"); };
    EXPECT_TRUE(db.restrictDateAllowedToday(1, 0));
    EXPECT_TRUE(db.restrictDaypartAllowedNow(1, 0));
}
