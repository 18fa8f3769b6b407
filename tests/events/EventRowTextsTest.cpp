// The row texts the editor writes and the engine reads: each composed form as a table, the
// readers taking the same texts apart, and the glyph bytes of the options cell.
#include <gtest/gtest.h>

#include "library/events/EventDueTest.h"
#include "library/events/EventRowTexts.h"

using namespace events;
namespace rt = events::rowtext;

TEST(EventRowTexts, ComposedFormsAreExact) {
    const QTime nine(9, 5), withSeconds(9, 5, 7);
    const struct {
        QString made;
        QString expected;
    } cases[] = {
        {rt::pastTheHour(5, 0), QStringLiteral(":05 Past the hour")},
        {rt::pastTheHour(59, 59), QStringLiteral(":59:59 Past the hour")},
        {rt::pastTheHour(0, 30), QStringLiteral(":00:30 Past the hour")},
        {rt::everyMinutes(QStringLiteral("007")), QStringLiteral("Every 007 min.")},
        {rt::everySegues(QStringLiteral("3")), QStringLiteral("Every 3 segues")},
        {rt::categoryTrigger(false, QStringLiteral("Station IDs")),
         QStringLiteral("After Category: Station IDs")},
        {rt::categoryTrigger(true, QStringLiteral("News")),
         QStringLiteral("Before Category: News")},
        {rt::portTrigger(QStringLiteral("GO")), QStringLiteral("Port Trigger: GO")},
        {rt::timeText(nine), QStringLiteral("09:05")},
        {rt::timeText(withSeconds), QStringLiteral("09:05:07")},
        {rt::timeOnWeekdays(nine, (1 << 1) | (1 << 3) | (1 << 5)),
         QStringLiteral("09:05, Mon/Wed/Fri")},
        {rt::timeOnWeekdays(nine, (1 << 7) | (1 << 6)), QStringLiteral("09:05, Sun/Sat")},
        {rt::timeOnDate(nine, QDate(2026, 12, 25)), QStringLiteral("09:05, 2026-12-25")},
        {rt::timeEveryYear(nine, 12, 25), QStringLiteral("09:05, 12-25")},
        {rt::insertTrack(QStringLiteral("Song"), QStringLiteral("The Band")),
         QStringLiteral("Insert Track: Song The Band")},
        {rt::withPredownload(rt::insertUrl(QStringLiteral("https://x/a.mp3")), 5),
         QStringLiteral("Insert URL: https://x/a.mp3 [5]")},
        {rt::insertCategory(QStringLiteral("Jazz")), QStringLiteral("Insert Category: Jazz")},
        {rt::adjustVolume(QStringLiteral("50%")), QStringLiteral("Adjust Volume: 50%")},
        {rt::importFiles({}, rt::importMediaSource(false)), QStringLiteral("Import Music Library")},
        {rt::importFiles(QStringLiteral("Jazz/Rock"), rt::importMediaSource(true)),
         QStringLiteral("Import to Category \u201CJazz/Rock\u201D from Music Scan")},
        {rt::importFiles({}, rt::importFolderSource(QStringLiteral("/srv/new/"))),
         QStringLiteral("Import Path: /srv/new/")},
        {rt::micPlayThru(QStringLiteral("Toggle"), false),
         QStringLiteral("Mic Play-Thru: Toggle and Stop Playlist")},
        {rt::netLogging(true), QStringLiteral("Net Logging: URL On")},
        {rt::rules(false), QStringLiteral("Rules Off")},
        {rt::switchEvents(QStringLiteral("Morning")), QStringLiteral("Switch Events: Morning")},
    };
    for (const auto& c : cases) EXPECT_EQ(c.made, c.expected);
}

TEST(EventRowTexts, OptionsCellsCarryTheirGlyphBytes) {
    const struct {
        bool interrupt, prioritize, block, resume;
        QByteArray glyph;
    } cases[] = {
        {false, false, false, false, ""},
        {true, false, false, false, "\xE2\x9C\x8B"},
        {false, true, false, false, "\xF0\x9F\x9A\xA9"},
        {false, false, true, false, "\xF0\x9F\x9A\xAB"},
        {true, false, true, false, "\xE2\x9C\x8B\xF0\x9F\x9A\xAB"},
        {true, false, false, true, "\xE2\x8F\xAE\xEF\xB8\x8F"},
    };
    for (const auto& c : cases) {
        const QByteArray cell =
            rt::optionsCellFor(c.interrupt, c.prioritize, c.block, c.resume).toUtf8();
        EXPECT_TRUE(cell.startsWith(c.glyph)) << cell.constData();
        if (c.glyph.isEmpty()) {
            EXPECT_TRUE(cell.isEmpty());
        }
    }
}

TEST(EventRowTexts, ReadersTakeTheSameTextsApart) {
    const QString url = rt::withPredownload(rt::insertUrl(QStringLiteral("http://h/a.mp3")), 12);
    EXPECT_EQ(rt::insertUrlAddress(url), QStringLiteral("http://h/a.mp3"));
    EXPECT_EQ(rt::predownloadMinutes(url), 12);
    EXPECT_EQ(rt::predownloadMinutes(rt::insertUrl(QStringLiteral("icy://h:8000/"))), std::nullopt);
    EXPECT_EQ(rt::adjustVolumeLevel(rt::adjustVolume(QStringLiteral("33.5"))), 33.5);
    EXPECT_EQ(rt::adjustVolumeLevel(rt::adjustVolume(QStringLiteral("100%"))), 100.0);
    // A level that is no number, or out of range, is no level: never silence on air.
    EXPECT_EQ(rt::adjustVolumeLevel(rt::adjustVolume(QStringLiteral("abc"))), std::nullopt);
    EXPECT_EQ(rt::adjustVolumeLevel(rt::adjustVolume({})), std::nullopt);
    EXPECT_EQ(rt::adjustVolumeLevel(rt::adjustVolume(QStringLiteral("-5"))), std::nullopt);
    EXPECT_EQ(rt::importCategory(rt::importFiles(QStringLiteral("Jazz"), QStringLiteral("x"))),
              QStringLiteral("Jazz"));
    EXPECT_TRUE(rt::importCategory(QStringLiteral("Import Music Scan")).isEmpty());
    for (const char* breaking : {"a\tb", "a\nb", "a\rb"})
        EXPECT_TRUE(rt::breaksRowLine(QString::fromLatin1(breaking))) << breaking;
    for (const char* whole : {"My Category: X", "a \u201D b", " A Heavy", "x [5]"})
        EXPECT_FALSE(rt::breaksRowLine(QString::fromUtf8(whole))) << whole;
    EXPECT_EQ(rt::maskCredentials(QStringLiteral("Insert URL: ftp://dj:s3cret@host/a.mp3 [5]")),
              QStringLiteral("Insert URL: ftp://dj:***@host/a.mp3 [5]"));
    EXPECT_EQ(rt::maskCredentials(QStringLiteral("Insert URL: https://host:8000/a.mp3")),
              QStringLiteral("Insert URL: https://host:8000/a.mp3"));
}

TEST(EventRowTexts, WrittenTriggersAreReadByTheDueTest) {
    const QDate monday(2026, 3, 2);
    const struct {
        QString trigger;
        QDateTime when;
    } cases[] = {
        {rt::timeText(QTime(9, 5, 7)), QDateTime(monday, QTime(9, 5, 7))},
        {rt::timeOnWeekdays(QTime(9, 5), 1 << 1), QDateTime(monday, QTime(9, 5))},
        {rt::timeOnDate(QTime(9, 5), monday), QDateTime(monday, QTime(9, 5))},
        {rt::timeEveryYear(QTime(9, 5), 3, 2), QDateTime(monday.addYears(3), QTime(9, 5))},
        {rt::pastTheHour(7, 3), QDateTime(monday, QTime(13, 7, 3))},
        {rt::everyMinutes(QStringLiteral("15")), QDateTime(monday, QTime(13, 45))},
    };
    EventDueTest due;
    for (const auto& c : cases) {
        EventRow row;
        row.time = c.trigger;
        EXPECT_TRUE(due.due(c.when, row, {})) << c.trigger.toStdString();
    }
}
