// The separation rules on their own: the time window, the artist test, each rule's fields and
// match over a day's lines, and the texts a clash is told by.
#include <gtest/gtest.h>

#include <ctime>

#include "RulesFixture.h"
#include "core/TR.h"
#include "mainwindow/rules/SeparationRules.h"

using namespace rules;
using namespace rules::separation;
using rulestest::rulesLogLine;

namespace {

// The cases count their minutes back from this moment: a play at 14:01 the same day is 29 minutes
// before it, and one at 14:10 the day before is 1460.
const QDateTime kRowStart(QDate(2026, 3, 10), QTime(14, 30, 0));

// Builds a log line of four tab-separated fields. Only the date and time differ between cases; the
// title and artist are fixed fillers.
QString lineAt(const QString& date, const QString& time) {
    return date + u'\t' + time + QStringLiteral("\tT\tA");
}

}  // namespace

TEST(RulesTimeSeparation, WindowIsStrictAndSecondsOfTheLogAreIgnored) {
    struct Case {
        const char* name;
        QString line;
        // Both bounds are exclusive, in minutes. With 1500 and 1380, a play at 13:30 the day
        // before (1500) or at 15:30 (1380) is outside, while 14:10 (1460) is inside. A lower bound
        // of -1 leaves room for a gap of 0.
        double upper, lower;
        // The whole minutes between play and row, or -1 for no clash. A line whose date can't be
        // read gives the same -1 as a play outside the window.
        int expected;
    };
    // With its seconds, a play logged at 14:00:59 would be 29 minutes 1 second away and clash
    // under a limit of 30; read as 14:00 it is exactly 30 away and does not.
    const Case cases[] = {
        {"29 minutes before", lineAt("2026-03-10", "14:01:00"), 30, -1, 29},
        {"30 minutes is outside", lineAt("2026-03-10", "14:00:00"), 30, -1, -1},
        {"logged seconds do not count", lineAt("2026-03-10", "14:00:59"), 30, -1, -1},
        {"fraction truncated", lineAt("2026-03-10", "14:10:00"), 30, -1, 20},
        {"unreadable date", lineAt("someday", "14:10:00"), 30, -1, -1},
        {"no fields", QString(), 30, -1, -1},
        {"zero limit never clashes", lineAt("2026-03-10", "14:29:00"), 0, -1, -1},
        {"across midnight", lineAt("2026-03-09", "23:50:00"), 900, -1, 880},
        {"same hour inside", lineAt("2026-03-09", "14:10:00"), 1500, 1380, 1460},
        {"same hour lower bound strict", lineAt("2026-03-09", "15:30:00"), 1500, 1380, -1},
        {"same hour upper bound strict", lineAt("2026-03-09", "13:30:00"), 1500, 1380, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(timeSeparation(c.line, kRowStart, c.upper, c.lower), c.expected);
    }
}

TEST(RulesTimeSeparation, RowStartKeepsItsSeconds) {
    // 29.9 minutes apart clash and read as 29.
    const QDateTime start(QDate(2026, 3, 10), QTime(14, 30, 54));
    // Rounding to the nearest minute would give 30 here, a figure the strict limit of 30 rules
    // out.
    EXPECT_EQ(timeSeparation(lineAt("2026-03-10", "14:01:00"), start, 30, -1), 29);
}

// On the days the clocks change a play stands at the hour it was logged at: 29 minutes
// before a row at 14:30 in spring and in autumn alike.
TEST(RulesTimeSeparation, PlaysOnTheDaysTheClocksChangeKeepTheirHour) {
    const QByteArray zone = qgetenv("TZ");
    // qgetenv gives an empty array both for an unset TZ and for an empty one, so whether it was
    // set is kept apart for the restore.
    const bool hadZone = qEnvironmentVariableIsSet("TZ");
    // Both changes fall in the early hours, before the play. A time built as midnight plus 14 h 1
    // min elapsed would land on 15:01 in spring and 13:01 in autumn, not 14:01.
    qputenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3");
    // The C library takes up the changed TZ here; the second call after the restore does the same
    // for the tests that follow.
    tzset();
    int apart[2] = {};
    const QDate days[2] = {QDate(2026, 3, 29), QDate(2026, 10, 25)};
    for (int i = 0; i < 2; ++i) {
        const QDateTime start(days[i], QTime(14, 30));
        apart[i] = timeSeparation(lineAt(days[i].toString(Qt::ISODate), QStringLiteral("14:01:00")),
                                  start, 30, -1);
    }
    if (hadZone) {
        qputenv("TZ", zone);
    } else {
        qunsetenv("TZ");
    }
    tzset();
    EXPECT_EQ(apart[0], 29);
    EXPECT_EQ(apart[1], 29);
}

TEST(RulesArtistConflict, ArtistsAndRelatedArtists) {
    struct Case {
        const char *name, *logArtist, *rowArtist, *logRelated, *rowRelated;
        bool clash;
    };
    // Related artists match on whole words in either direction, whichever side holds the longer
    // text, and each side's related field is also held against the other side's artist. Two empty
    // artists are not the same artist.
    const Case cases[] = {
        {"same artist, other case", "band x", "Band X", "", "", true},
        {"other artist", "Band Y", "Band X", "", "", false},
        {"both empty", "", "", "", "", false},
        {"logged related is a word of the row's", "Q", "R", "Gamma", "Alpha Beta Gamma", true},
        {"row related is a run of the logged", "Q", "R", "Alpha Beta Gamma", "beta gamma", true},
        {"part of a word is no match", "Q", "R", "Gam", "Alpha Beta Gamma", false},
        {"logged related is the row artist", "Q", "Band X", "band x", "", true},
        {"logged artist is the row related", "Band X", "R", "", "Band X", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(artistConflict(QString::fromUtf8(c.logArtist), QString::fromUtf8(c.rowArtist),
                                 QString::fromUtf8(c.logRelated), QString::fromUtf8(c.rowRelated)),
                  c.clash);
    }
}

TEST(RulesSeparationScan, EachRuleReadsItsOwnFields) {
    // Ten minutes is well inside the limit of 30 used below, so only the fields decide each case.
    const QDateTime tenAgo = kRowStart.addSecs(-600);
    RowTrack row;
    row.artist = QStringLiteral("Band X");
    row.title = QStringLiteral("Intro");
    row.album = QStringLiteral("Blue");
    struct Case {
        const char* name;
        Rule rule;
        QString line;
        bool clash;
    };
    const Case cases[] = {
        {"album needs its artist", Rule::Album, rulesLogLine(tenAgo, "S", "Band Y", "Blue"), false},
        {"album and artist", Rule::Album, rulesLogLine(tenAgo, "S", "band x", " Blue "), true},
        {"title by another artist", Rule::Title, rulesLogLine(tenAgo, "intro ", "Band Y"), true},
        {"other title", Rule::Title, rulesLogLine(tenAgo, "Outro", "Band X"), false},
        {"artist trimmed", Rule::Artist, rulesLogLine(tenAgo, "S", " Band X "), true},
        {"one-letter related ignored", Rule::Artist, rulesLogLine(tenAgo, "S", "Q", "", "B"),
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(lastClash(c.rule, row, {c.line}, kRowStart, 30).has_value(), c.clash);
    }
}

TEST(RulesSeparationScan, SameHourComparesUntrimmedAndTakesTheLastPlayInTheWindow) {
    RowTrack row;
    row.artist = QStringLiteral("Band X");
    row.title = QStringLiteral("Intro");
    const QDateTime yesterday = kRowStart.addDays(-1);
    const QStringList lines{
        rulesLogLine(yesterday.addSecs(-1200), "Intro", "Band X"),     // 1460 minutes
        rulesLogLine(yesterday.addSecs(600), "Intro", "Band X"),       // 1430 minutes
        rulesLogLine(yesterday.addSecs(4 * 3600), "Intro", "Band X"),  // outside
    };
    // The limit of 0 passed in has no effect on this rule. The plays at 1460 and 1430 minutes both
    // fall in its window and the later line wins; the third, at 18:30 yesterday, is only 1200
    // minutes back.
    EXPECT_EQ(lastClash(Rule::SameHour, row, lines, kRowStart, 0), 1430);
    // Exactly 1440 minutes back, so the time fits and the trailing space alone prevents the clash.
    // The title rule accepts such a space.
    EXPECT_FALSE(lastClash(Rule::SameHour, row, {rulesLogLine(yesterday, "Intro ", "Band X")},
                           kRowStart, 0));
    // A row with no title matches plays with no title by the same artist.
    RowTrack untitled;
    untitled.artist = row.artist;
    EXPECT_TRUE(
        lastClash(Rule::SameHour, untitled, {rulesLogLine(yesterday, "", "Band X")}, kRowStart, 0));
}

TEST(RulesSeparationTexts, WarningsAndNotice) {
    RowTrack row;
    row.artist = QStringLiteral("Band X");
    row.title = QStringLiteral("Intro");
    row.album = QStringLiteral("Blue");
    EXPECT_EQ(warningText(Rule::Artist, row, 12),
              QStringLiteral("Band X or related artist played within 12 minutes."));
    EXPECT_EQ(warningText(Rule::Album, row, 45),
              QStringLiteral("The album \u201CBlue\u201D played within 45 minutes."));
    EXPECT_EQ(warningText(Rule::Title, row, 5),
              QStringLiteral("\u201CIntro\u201D played within 5 minutes."));
    // This text carries no minutes, so the 0 does not show, and the title stands without quotation
    // marks.
    EXPECT_EQ(warningText(Rule::SameHour, row, 0),
              QStringLiteral("Intro was played in the same hour yesterday."));
    // The expected date and time are formatted with the default locale, so the check does not
    // depend on the machine's regional settings.
    const QLocale locale;
    EXPECT_EQ(noticeText(Rule::Artist, row, kRowStart),
              locale.toString(kRowStart.date(), QLocale::ShortFormat) + u' ' +
                  locale.toString(kRowStart.time(), QLocale::ShortFormat) +
                  QStringLiteral(" Rules Warning:\rThe Playlist is not long enough to move "
                                 "\u201CBand X\u201D\rout of minimum artist separation range."));
    // The notice names the artist even for this rule, whose warning names the title.
    EXPECT_TRUE(
        noticeText(Rule::SameHour, row, kRowStart)
            .endsWith(QStringLiteral("\u201CBand X\u201D\rout of the same hour as yesterday.")));
    EXPECT_EQ(limitMinutes(Rule::Title, 30.9), 30);
    // The same-hour rule ignores the configured 30 and gives its own upper bound, 25 hours.
    EXPECT_EQ(limitMinutes(Rule::SameHour, 30), 1500);
}
