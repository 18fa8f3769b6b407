// Open as Playlist: the listed rows arrive in the playlist in list order (bottom up in the
// Recently Played view), repeats stay, replace renames and empties the playlist first, the
// wait text comes every hundred rows, unfound event rows and rows without title and artist
// are passed over and the others listed in the report window, which shows that report alone;
// through the window, every row goes, an undated one too.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextEdit>
#include <map>

#include "controls/ZuPushButton.h"
#include "core/TR.h"
#include "core/UiServicesDouble.h"
#include "core/encodedecode_state.h"
#include "logging/logwindow/LogToPlaylist.h"
#include "logging/logwindow/LogWindowHost.h"
#include "logging/logwindow/log1.h"
#include "logging/playlog/PlayLogLine.h"
#include "logging/report1.h"

namespace {

using namespace logwindow;

// A playlist of records and a library that knows tracks by title.
class LogPlaylistTestHost final : public LogWindowHostDefaults {
  public:
    std::map<QString, Index> library;
    std::vector<Index> playlist;
    int cueOffset = 0;
    QStringList calls;

    void replacePlaylist(const QString& name) override {
        calls << QStringLiteral("replace ") + name;
        playlist.clear();
        cueOffset = 0;
    }
    Index resolveLogEntry(const QString& titleArtist, const QString&, const QString&) override {
        const auto found = library.find(titleArtist.section(u'\t', 0, 0));
        return found == library.end() ? -1 : found->second;
    }
    int appendToPlaylist(Index record) override {
        playlist.push_back(record);
        return static_cast<int>(playlist.size()) - cueOffset;
    }
    void playlistFilled() override { calls << QStringLiteral("filled"); }
};

class LogPlaylistTestWait final : public encodedecode::DialogServiceDefaults {
  public:
    QStringList texts;
    void updateProgress(const QString& message) override { texts << message; }
};

LogRow logPlay(const QString& title, const QString& artist = QStringLiteral("Artist")) {
    QStringList values(16);
    values[0] = title;
    values[1] = artist;
    return rowFromLine(playlog::trackLine(QDateTime(QDate(2024, 3, 10), QTime(9, 0)), values));
}

TEST(LogToPlaylist, RowsArriveInListOrderAndRecentlyPlayedBottomUp) {
    LogPlaylistTestHost host;
    host.library = {{"A", 1}, {"B", 2}, {"C", 3}};
    const std::vector<LogRow> rows{logPlay("A"), logPlay("B"), logPlay("C"), logPlay("A"),
                                   logPlay("A")};
    logToPlaylist(rows, QStringLiteral("Log 3/10/24"), true, host);
    EXPECT_EQ(host.playlist, (std::vector<LogWindowHost::Index>{1, 2, 3, 1, 1}));
    EXPECT_EQ(host.calls, (QStringList{"replace Log 3/10/24", "filled"}));

    host.calls.clear();
    logToPlaylist(rows, TR::TRRecentlyPlayed(), false, host);  // appended, newest first undone
    EXPECT_EQ(host.playlist, (std::vector<LogWindowHost::Index>{1, 2, 3, 1, 1, 1, 1, 3, 2, 1}));
    EXPECT_EQ(host.calls, (QStringList{"filled"}));
}

TEST(LogToPlaylist, OnlyUnfoundTracksAreReported) {
    LogPlaylistTestHost host;
    host.library = {{"> Found event", 7}};
    const std::vector<LogRow> rows{
        logPlay(QStringLiteral("> Opened Playlist: Jazz"), QString()),  // event: passed over
        logPlay(QString(), QString()),                                  // nothing to say
        logPlay(QStringLiteral("> Found event"), QString()),            // found: added
        logPlay(QString(), QStringLiteral("Only Artist")),
        logPlay(QStringLiteral("Only Title"), QString()),
    };
    const LogToPlaylistResult result = logToPlaylist(rows, QStringLiteral("x"), true, host);
    EXPECT_EQ(host.playlist, (std::vector<LogWindowHost::Index>{7}));
    EXPECT_EQ(result.missing, (QStringList{"\tOnly Artist\t", "Only Title\t\t"}));
    EXPECT_EQ(missingTracksReport(result.missing),
              QStringLiteral("The log file has 2 missing tracks that were skipped:\r\r"
                             "\tOnly Artist\t\rOnly Title\t\t\r"));
    EXPECT_EQ(missingTracksReport({QStringLiteral("T\tA\t")}),
              QStringLiteral("The log file has 1 missing track that was skipped:\r\rT\tA\t\r"));
}

TEST(LogToPlaylist, TheWaitTextComesEveryHundredRowsAfterTheCuePoint) {
    UiServicesDouble services;
    LogPlaylistTestWait wait;
    ScopedSeam<encodedecode::DialogService> waitSeam(&wait);
    LogPlaylistTestHost host;
    host.library = {{"A", 1}};
    host.playlist.assign(30, 1);
    std::vector<LogRow> rows(170, logPlay("A"));
    logToPlaylist(rows, QStringLiteral("x"), false, host);
    EXPECT_EQ(wait.texts, (QStringList{"Adding track 100", "Adding track 200", ""}));
}

// The window over a log with undated lines and an unknown track.
TEST(LogToPlaylist, TheWindowSendsEveryRowAndReportsTheMissingOnes) {
    UiServicesDouble services;
    QTemporaryDir dir;
    const QString previous = encodedecode::logsFolder();
    encodedecode::setLogsFolder(dir.path());
    const QString path = QDir(dir.path()).filePath(QStringLiteral("Log 2024-03-10"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    for (const char* title : {"A", "Unknown", "B"}) {
        QStringList values(16);
        values[0] = QString::fromUtf8(title);
        values[1] = QStringLiteral("Artist");
        file.write((playlog::trackLine(QDateTime(QDate(2024, 3, 10), QTime(9, 0)), values) + u'\n')
                       .toUtf8());
        file.write("someday\t09:00:00\tC\tArtist\n");  // no readable date
    }
    file.close();

    LogPlaylistTestHost host;
    host.library = {{"A", 1}, {"B", 2}, {"C", 3}};
    ScopedSeam<LogWindowHost> seam(&host);
    log1 window;
    window.openLog(path);
    report1::instance().logLineWithTimeStamp(QStringLiteral("an earlier line"));
    ASSERT_EQ(window.openAsPlaylistButton()->Caption(), TR::TROpenAsPlaylist());
    window.openAsPlaylistButton()->Push();
    EXPECT_EQ(host.playlist, (std::vector<LogWindowHost::Index>{1, 3, 3, 2, 3}));
    ASSERT_EQ(host.calls.size(), 2);
    EXPECT_TRUE(host.calls[0].startsWith(QStringLiteral("replace Log ")));
    EXPECT_TRUE(report1::instance().tbox()->toPlainText().contains(
        QStringLiteral("has 1 missing track that was skipped:")));
    EXPECT_TRUE(
        report1::instance().tbox()->toPlainText().contains(QStringLiteral("Unknown\tArtist")));
    // The report replaces what the window held and is read from its top.
    EXPECT_FALSE(report1::instance().tbox()->toPlainText().contains(QStringLiteral("earlier")));
    EXPECT_EQ(report1::instance().tbox()->textCursor().position(), 0);
    EXPECT_TRUE(report1::instance().isVisible());
    report1::instance().hide();
    encodedecode::setLogsFolder(previous);
}

}  // namespace
