// Log merge: every timed line of both logs arrives once, the music in its own order and the
// traffic placed between it by time (times read as times, across midnight too),
// headings and blank lines are left out, a key that is no clock time keeps its row and is
// named, the weekday comes from a valid MMDDYY
// name only, the logs are left as they were and an existing day's playlist is replaced only
// when the operator agrees.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QStringEncoder>
#include <QTemporaryDir>

#include "../core/UiServicesDouble.h"
#include "controls/ZuFilePathTextField.h"
#include "core/SettingsIds.h"
#include "core/encodedecode_settings.h"
#include "core/encodedecode_state.h"
#include "core/encodedecode_typecodes.h"
#include "logging/logmerge/LogMerge.h"
#include "logging/logmerge/logMerge.h"

using namespace logmerge;

namespace {

QString musicLine(const QString& key, const QString& titleArtist, const QString& length = "3:00") {
    return "M|" + key + "|x|" + length + "|y|" + titleArtist;
}
QString trafficLine(const QString& key, const QString& name, const QString& length = "0:30") {
    return "T|" + key + "|" + name + "|" + length + "|y|Sponsor";
}

TEST(LogMerge, EveryTimedLineOfBothLogsArrivesOnceInTimeOrder) {
    const QString music = QStringList{musicLine("06:00:00", "Song A / Artist A"),
                                      musicLine("06:03:30", "Song B / Artist B / extra"),
                                      musicLine("9:30:00", "Song C"),
                                      musicLine("10:00:00", "  Song D  /  Artist D  "), ""}
                              .join('\n');
    const QString traffic = QStringList{"TRAFFIC LOG HEADING",
                                        trafficLine("06:03:00", "Spot 1"),
                                        "",
                                        trafficLine("06:03:30", "Spot 2"),
                                        trafficLine("9:45:00", "Spot 3"),
                                        trafficLine("23:59:00", "Spot 4")}
                                // after the last music line, no line end
                                .join('\n');
    const Merged merged = merge(music, traffic);
    EXPECT_EQ(merged.rows,
              QStringList({"06:00:00\tSong A\tArtist A\t3:00", "06:03:00\tSpot 1\tSponsor\t0:30",
                           "06:03:30\tSong B\tArtist B\t3:00", "06:03:30\tSpot 2\tSponsor\t0:30",
                           "9:30:00\tSong C\t\t3:00", "9:45:00\tSpot 3\tSponsor\t0:30",
                           "10:00:00\tSong D\tArtist D\t3:00", "23:59:00\tSpot 4\tSponsor\t0:30"}));
    EXPECT_EQ(merged.musicRows, 4);
    EXPECT_EQ(merged.trafficRows, 4);
    EXPECT_TRUE(merged.unreadTimes.isEmpty());
    EXPECT_EQ(playlistText(merged).section('\n', 0, 0), "Comments\tName\tArtist\tTime");
    EXPECT_FALSE(playlistText(merged).endsWith('\n'));
}

// The music log keeps its order: a day that runs past midnight stays whole, and a line a
// little out of time order stays where the log has it.
TEST(LogMerge, TheMusicLogKeepsItsOwnOrder) {
    const QString music = QStringList{musicLine("23:50:00", "Late"), musicLine("23:57:00", "Later"),
                                      musicLine("00:03:00", "After midnight")}
                              .join('\n');
    const QString traffic =
        QStringList{trafficLine("23:55:00", "Spot N"), trafficLine("00:01:00", "Spot M")}.join(
            '\n');
    EXPECT_EQ(merge(music, traffic).rows,
              QStringList({"23:50:00\tLate\t\t3:00", "23:55:00\tSpot N\tSponsor\t0:30",
                           "23:57:00\tLater\t\t3:00", "00:01:00\tSpot M\tSponsor\t0:30",
                           "00:03:00\tAfter midnight\t\t3:00"}));
    const QString unordered =
        QStringList{musicLine("10:00:00", "A"), musicLine("09:55:00", "B")}.join('\n');
    EXPECT_EQ(merge(unordered, trafficLine("09:58:00", "Spot")).rows,
              QStringList(
                  {"09:58:00\tSpot\tSponsor\t0:30", "10:00:00\tA\t\t3:00", "09:55:00\tB\t\t3:00"}));
}

// A line whose key is no clock time is still written, after the line before it in its log,
// and named for the operator.
TEST(LogMerge, AKeyThatIsNoClockTimeKeepsItsRowAndIsNamed) {
    const QString music =
        QStringList{musicLine("06:00:00", "A"), musicLine("6:05a", "B"), musicLine("06:10:00", "C")}
            .join('\n');
    const QString traffic =
        QStringList{trafficLine("0600", "Spot 1"), trafficLine("06:07:00", "Spot 2")}.join('\n');
    const Merged merged = merge(music, traffic);
    EXPECT_EQ(merged.rows,
              QStringList({"0600\tSpot 1\tSponsor\t0:30", "06:00:00\tA\t\t3:00", "6:05a\tB\t\t3:00",
                           "06:07:00\tSpot 2\tSponsor\t0:30", "06:10:00\tC\t\t3:00"}));
    EXPECT_EQ(merged.unreadTimes, QStringList({"music 2: 6:05a", "traffic 1: 0600"}));
    EXPECT_EQ(unreadTimesText(merged.unreadTimes),
              "2 lines have a time that cannot be read as a clock time; each follows the line "
              "before it in its log:\nmusic 2: 6:05a\ntraffic 1: 0600");
    EXPECT_TRUE(unreadTimesText({}).isEmpty());
}

TEST(LogMerge, TimeKeysAndTabsInFields) {
    struct Case {
        const char* key;
        double seconds;  // -1: none
    };
    const Case cases[] = {
        {"06:00:00", 21600},       {"9:30", 34200}, {"12:00:00 AM", 0}, {"1:15:00 PM", 47700},
        {" 06:00:00.5 ", 21600.5}, {"6:61:00", -1}, {"Heading", -1},    {"", -1}};
    for (const Case& c : cases) {
        const auto seconds = timeKeySeconds(QString::fromLatin1(c.key));
        if (c.seconds < 0)
            EXPECT_FALSE(seconds) << c.key;
        else
            EXPECT_EQ(seconds.value_or(-1), c.seconds) << c.key;
    }
    // A tab inside a field would shift the playlist's columns.
    EXPECT_EQ(convertTrafficLog("T|06:00|Spot\tOne|0:30||Sponsor"), "Spot One\tSponsor\t0:30");
}

TEST(LogMerge, TheWeekdayComesFromAValidDateOnly) {
    EXPECT_EQ(weekdayPlaylistName(*dateOfLogName("061524.log")), "7-Saturday");
    EXPECT_EQ(weekdayPlaylistName(*dateOfLogName("123199.txt")), "5-Thursday");
    EXPECT_EQ(weekdayPlaylistName(*dateOfLogName("010724 music.log")), "1-Sunday");
    for (const char* name : {"music.log", "133124.log", "023024.log", "0615.log"})
        EXPECT_FALSE(dateOfLogName(QString::fromLatin1(name))) << name;
}

TEST(LogMerge, TheEncodingRowReadsTheLogs) {
    const QString cyrillic = QStringLiteral("Песня / Артист");
    for (int row : {2, 5, 6, 7}) {
        const QString text = row == 2 ? cyrillic : QStringLiteral("曲 / 歌手");
        QStringEncoder encoder(decoderName(row).toLatin1().constData());
        ASSERT_TRUE(encoder.isValid()) << row;
        const QByteArray bytes = encoder.encode(text);
        EXPECT_EQ(decode(bytes, row), text) << row;
    }
    EXPECT_EQ(decode("\xEF\xBB\xBF"
                     "abc",
                     0),
              "abc");
}

class LogMergeWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        previousLibpath = encodedecode::libpath();
        encodedecode::setLibpath(data.path());
    }
    void TearDown() override { encodedecode::setLibpath(previousLibpath); }
    QString write(const QString& name, const QByteArray& bytes) {
        const QString path = data.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    QByteArray read(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QTemporaryDir data;
    QString previousLibpath;
    UiServicesDouble ui;
};

TEST_F(LogMergeWindow, MergeWritesTheDaysPlaylistAndLeavesTheLogsAsTheyWere) {
    const QByteArray musicBytes = (musicLine("06:00:00", "A / B") + "\n").toUtf8();
    const QByteArray trafficBytes = (trafficLine("05:00:00", "Spot")).toUtf8();
    const QString music = write("061524 music.log", musicBytes);
    const QString traffic = write("061524 traffic.log", trafficBytes);
    encodedecode::resWrite("abc", SettingsIds::LogMergeEncoding, QFileInfo(), true);
    logMerge window;
    EXPECT_EQ(window.encoding()->currentIndex(), 0);
    window.musicPath()->setFile(QFileInfo(music));
    EXPECT_EQ(window.kelvaraName()->text(), "7-Saturday");
    EXPECT_FALSE(window.Merge()->isEnabled());
    window.trafficPath()->setFile(QFileInfo(traffic));
    EXPECT_TRUE(window.Merge()->isEnabled());

    ASSERT_TRUE(window.MergeLogs());
    const QString playlist = QDir(data.path()).filePath("Playlists/7-Saturday");
    EXPECT_EQ(QString::fromUtf8(read(playlist)),
              "Comments\tName\tArtist\tTime\n05:00:00\tSpot\tSponsor\t0:30\n06:00:00\tA\tB\t3:00");
    EXPECT_EQ(read(music), musicBytes);
    EXPECT_EQ(read(traffic), trafficBytes);
    EXPECT_TRUE(window.kelvaraName()->text().isEmpty());
    EXPECT_FALSE(window.Merge()->isEnabled());

    EXPECT_EQ(encodedecode::MacType(QFileInfo(playlist)), "TEXT");
    EXPECT_EQ(ui.alerts.last(), "Done!\n\nThe playlist “7-Saturday” was saved.");

    // Merging that day again replaces its playlist; a key that is no clock time is told with
    // the "Done!".
    window.musicPath()->setFile(
        QFileInfo(write("061524 b.log", "M|07:00|x|1:00||C / D\nM|7:05a|x|1:00||E")));
    window.trafficPath()->setFile(QFileInfo(traffic));
    ASSERT_TRUE(window.MergeLogs());
    EXPECT_EQ(QString::fromUtf8(read(playlist)),
              "Comments\tName\tArtist\tTime\n05:00:00\tSpot\tSponsor\t0:30\n07:00\tC\tD\t1:00\n"
              "7:05a\tE\t\t1:00");
    EXPECT_EQ(ui.alerts.last(),
              "Done!\n\nThe playlist “7-Saturday” was saved.\n\n1 line has a time that cannot be "
              "read as a clock time; each follows the line before it in its log:\nmusic 2: 7:05a");
}

TEST_F(LogMergeWindow, ALogNamedWithoutADateGivesNoPlaylist) {
    logMerge window;
    window.musicPath()->setFile(QFileInfo(write("music.log", "M|06:00|x|1:00||A / B")));
    window.trafficPath()->setFile(QFileInfo(write("traffic.log", "")));
    EXPECT_TRUE(window.kelvaraName()->text().isEmpty());
    EXPECT_FALSE(window.Merge()->isEnabled());
}

}  // namespace
