// The main window's log window: the Show Log command opens and hides it, and Open as Playlist
// fills the main window's playlist pane from the log's rows through the library (found by
// unique ID here), renaming the playlist, dropping a chained playlist and reporting the track
// that is not in the library.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

#include "../library/LibrarySearchTestDb.h"
#include "app/menus/Menu.h"
#include "app/menus/MenuCommands.h"
#include "controls/ZuList.h"
#include "controls/ZuPushButton.h"
#include "controls/cPlaylistControl.h"
#include "core/encodedecode_state.h"
#include "library/zuDbMod.h"
#include "logging/logwindow/log1.h"
#include "logging/playlog/PlayLog.h"
#include "logging/playlog/PlayLogLine.h"
#include "logging/report1.h"
#include "mainwindow/form1.h"
#include "mainwindow/logwindow/FormLogWindow.h"
#include "support/ScopedFrontWindow.h"

namespace {

void writeLogPlays(const QString& path, const QStringList& uniqueIds) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    int minute = 0;
    for (const QString& id : uniqueIds) {
        QStringList values(16);
        values[0] = QStringLiteral("Title ") + id;
        values[1] = QStringLiteral("Artist");
        values[14] = id;
        file.write(
            playlog::trackLine(QDateTime(QDate(2024, 3, 10), QTime(9, minute++)), values).toUtf8() +
            '\n');
    }
}

TEST(LogWindowMainWindow, ShowLogTogglesAndOpenAsPlaylistFillsThePlaylist) {
    auto db = std::make_unique<TestDb>();
    const auto a = db->add({.title = "A", .uniqueID = "U1"});
    const auto b = db->add({.title = "B", .uniqueID = "U2"});
    zuDbMod::setZuData(std::move(db));
    QTemporaryDir logs;
    const QString previous = encodedecode::logsFolder();
    encodedecode::setLogsFolder(logs.path());
    // The play logger has made today's log by the time the window is asked for (before the
    // old day's log is written, which its archive pass would move away).
    PlayLog::instance().resetLogFiles();
    PlayLog::instance().createLogFile();
    const QString path = QDir(logs.path()).filePath(QStringLiteral("Log 2024-03-10"));
    writeLogPlays(path, {"U2", "U1", "U9", "U2"});
    {
        Menu& menu = Menu::instance();
        form1 window;
        const ScopedFrontWindow front(&window);
        FormLogWindow& logs = FormLogWindow::attach(window);
        EXPECT_EQ(&FormLogWindow::attach(window), &logs);  // one per main window

        window.ksel = 4;  // a search field held the keys
        EXPECT_TRUE(menu.commands().dispatch(QStringLiteral("PlaylistShowLog")));
        EXPECT_TRUE(logs.logWindow().isVisible());
        EXPECT_EQ(window.ksel, 0);
        EXPECT_TRUE(menu.commands().dispatch(QStringLiteral("PlaylistShowLog")));
        EXPECT_FALSE(logs.logWindow().isVisible());

        ZuList& playlist = *window.cPlaylist()->list();
        playlist.addRow(a, false);
        window.loadnext = QStringLiteral("Evening");
        logs.logWindow().openLog(path);
        logs.logWindow().openAsPlaylistButton()->Push();
        std::vector<std::int64_t> rows;
        for (int row = 1; row <= playlist.listCount; ++row)
            rows.push_back(playlist.listRecords[row]);
        EXPECT_EQ(rows, (std::vector<std::int64_t>{b, a, b}));
        EXPECT_TRUE(window.cPlaylist()->playlistName().startsWith(QStringLiteral("Log ")));
        EXPECT_TRUE(window.loadnext.isEmpty());
        EXPECT_TRUE(report1::instance().text().contains(QStringLiteral("Title U9\tArtist\t")));
        report1::instance().hide();
    }
    PlayLog::instance().resetLogFiles();
    encodedecode::setLogsFolder(previous);
    zuDbMod::setZuData(nullptr);
}

}  // namespace
