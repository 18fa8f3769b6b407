// The play history: plays are read from the Logs folder and its archive by title and artist,
// location or unique ID (letter case ignored, empty keys never), counted by date and hour,
// shown newest first with the circled counts in a window modal while its call waits, and
// the logs are left as they were.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "../core/UiServicesDouble.h"
#include "core/encodedecode_state.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "logging/history/PlayHistory.h"
#include "logging/history/PlayHistoryScan.h"
#include "logging/logwindow/LogWindowHost.h"

using namespace playhistory;

namespace {

// A play log line: date, time, title, artist, 11 more fields, location and unique ID.
QString line(const QString& date, const QString& time, const QString& title, const QString& artist,
             const QString& path = {}, const QString& id = {}) {
    QStringList fields{date, time, title, artist};
    while (fields.size() < 15) fields << QString();
    fields << path << id;
    return fields.join('\t');
}

void writeLog(const QString& path, const QStringList& lines) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(lines.join('\n').toUtf8() + "\n");
}

TEST(PlayHistoryScan, HoursAndGlyphs) {
    struct Case {
        const char* time;
        int hour;
    };
    for (const Case& c :
         {Case{"21:15:00", 21}, Case{"00:30:00", 0}, Case{"12:05:00", 12}, Case{"12:05:00 AM", 0},
          Case{"12:05:00 PM", 12}, Case{"1:00:00 PM", 13}, Case{"", 0}, Case{"31:00:00", -1}})
        EXPECT_EQ(hourOf(QString::fromLatin1(c.time)), c.hour) << c.time;
    EXPECT_EQ(playsGlyph(0), "");
    EXPECT_EQ(playsGlyph(3), QString(QChar(0x278C)));
    EXPECT_EQ(playsGlyph(20), QString(QChar(0x24F4)));
    EXPECT_EQ(playsGlyph(21), "21");
}

TEST(PlayHistoryScan, MatchesByAnyKeyButNeverByAnEmptyOne) {
    QTemporaryDir logs;
    writeLog(logs.filePath("Log 2024-06-14"),
             {line("2024-06-14", "21:15:00", "Song", "Artist"),
              line("2024-06-14", "21:40:00", "SONG", "artist"),
              line("2024-06-14", "21:59:00", "Other", "Other", "", "ID-1"),
              line("2024-06-14", "22:00:00", "Song", "Someone else"),
              line("2024-06-14", "22:10:00", "> an event line", ""),  // empty path and ID
              "2024-06-14\t23:00:00"});
    writeLog(logs.filePath("Archived Logs/log 2024-06-14 b"),  // the same date in the archive
             {line("2024-06-14", "09:00:00", "x", "y", "Music:Song.mp3")});
    writeLog(logs.filePath("Archived Logs/Log 2024-06-13"),
             {line("2024-06-13", "10:00:00", "Song", "Artist")});
    writeLog(logs.filePath("Log 2024-06-12 (2)"),
             {line("2024-06-12", "10:00:00", "Song", "Artist")});
    QDir().mkpath(logs.filePath("Log old"));

    PlayHistoryScan scan({"Song", "Artist", "Music:Song.mp3", "ID-1"});
    ASSERT_TRUE(scan.read(logFiles(logs.path()), nullptr));
    EXPECT_EQ(scan.total(), 5);
    const std::vector<HistoryRow> rows = scan.rows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].sortKey, "2024-06-14");
    EXPECT_EQ(rows[0].plays[21], 3);
    EXPECT_EQ(rows[0].plays[9], 1);
    EXPECT_EQ(rows[0].plays[22], 0);
    EXPECT_EQ(rows[1].sortKey, "2024-06-13");

    // A track without location or ID matches neither the event line nor the short one.
    PlayHistoryScan stream({"Stream", "", "", ""});
    ASSERT_TRUE(stream.read(logFiles(logs.path()), nullptr));
    EXPECT_EQ(stream.total(), 0);
}

TEST(PlayHistoryScan, CancelIsAskedEveryFiftyLines) {
    QTemporaryDir logs;
    QStringList lines;
    for (int i = 0; i < 120; ++i) lines << line("2024-06-14", "10:00:00", "Song", "Artist");
    writeLog(logs.filePath("Log 2024-06-14"), lines);
    int asked = 0;
    PlayHistoryScan scan({"Song", "Artist", "", ""});
    EXPECT_FALSE(scan.read(logFiles(logs.path()), [&] { return ++asked < 2; }));
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(scan.total(), 99);
}

// Records the grid handed to the print window.
struct PrintingHost final : logwindow::LogWindowHostDefaults {
    QTableView* printed = nullptr;
    QString title, subtitle;
    void printGrid(QTableView* grid, const QString& t, const QString& sub) override {
        printed = grid;
        title = t;
        subtitle = sub;
    }
};

TEST(PlayHistoryWindow, ShowsTheTracksPlaysNewestFirst) {
    UiServicesDouble ui;
    QTemporaryDir logs;
    const QString previous = encodedecode::logsFolder();
    encodedecode::setLogsFolder(logs.path());
    writeLog(logs.filePath("Log 2024-06-13"), {line("2024-06-13", "08:00:00", "Song", "Artist")});
    writeLog(logs.filePath("Log 2024-06-14"), {line("2024-06-14", "21:15:00", "Song", "Artist"),
                                               line("2024-06-14", "21:45:00", "Song", "Artist")});
    zuDbMod::setZuData(std::make_unique<zuDb>());
    zuDb& db = zuDbMod::zuData();
    const zuDb::Index r = db.newRecord();
    db.title(r, 0, "Song");
    db.artist(r, 0, "Artist");

    PlayHistory::showHistory(r, false);
    PlayHistory* window = PlayHistory::current();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->total()->text(), "Total Plays: 3");
    EXPECT_TRUE(window->songtitle()->text().startsWith("Play History:  Song"));
    ASSERT_EQ(window->Map()->rowCount(), 2);
    EXPECT_EQ(window->Map()->item(0, 0)->data(Qt::UserRole).toString(), "2024-06-14");
    EXPECT_EQ(window->Map()->item(0, 22)->text(), QString(QChar(0x278B)));
    EXPECT_EQ(window->Map()->horizontalHeaderItem(13)->text(), "12p");
    // A second call while the window is open changes nothing.
    PlayHistory::showHistory(r + 1, false);
    EXPECT_EQ(window->Map()->rowCount(), 2);

    // The Print button hands the whole grid to the print window under the two labels.
    PrintingHost host;
    ScopedSeam<logwindow::LogWindowHost> hostSeam(&host);
    QTest::mouseClick(window->PushButton2(), Qt::LeftButton);
    EXPECT_EQ(host.printed, window->Map());
    EXPECT_EQ(host.title, window->songtitle()->text());
    EXPECT_EQ(host.subtitle, "Total Plays: 3");

    // Cells whose row and column are both even are a shade apart from their row; the others
    // show the row's own stripe.
    window->resize(900, 400);
    const QImage grid = window->Map()->viewport()->grab().toImage();
    const auto at = [&](int row, int column) {
        const QRect cell = window->Map()->visualRect(window->Map()->model()->index(row, column));
        return grid.pixelColor(cell.left() + 2, cell.top() + 2);
    };
    EXPECT_NE(at(0, 2), at(0, 1));
    EXPECT_NE(at(0, 4), at(0, 3));
    EXPECT_EQ(at(0, 1), at(0, 3));
    EXPECT_EQ(at(1, 1), at(1, 2));
    EXPECT_NE(at(1, 2), at(0, 1)) << "the stripes";
    window->accept();

    // Opened as File > Show History opens it, the window is modal while its call waits (the
    // main window takes no clicks meanwhile), and Escape or Ctrl+W (File > Close Window, whose
    // menu key a modal window keeps from the menu bar) in it ends the call.
    for (const QKeyCombination key :
         {QKeyCombination(Qt::Key_Escape), QKeyCombination(Qt::ControlModifier, Qt::Key_W)}) {
        bool modal = false;
        bool sent = false;
        bool closed = false;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            const QPointer<PlayHistory> shown = PlayHistory::current();
            if (!shown || !shown->isVisible() || sent) return;
            modal = QApplication::activeModalWidget() == shown;
            sent = true;
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : shown,
                            key.key(), key.keyboardModifiers());
            closed = !shown || !shown->isVisible();
        });
        watch.start(50);
        // A window left open by a failure is closed, so that the call returns.
        QTimer::singleShot(10000, [] {
            if (PlayHistory::current()) PlayHistory::current()->reject();
        });
        PlayHistory::showHistory(r, true);
        watch.stop();
        EXPECT_TRUE(closed);
        EXPECT_TRUE(modal);
        EXPECT_TRUE(PlayHistory::current() == nullptr || !PlayHistory::current()->isVisible());
    }

    // Without a Logs folder: the alert, no window.
    encodedecode::setLogsFolder(logs.filePath("none"));
    PlayHistory::showHistory(r, false);
    EXPECT_EQ(ui.alerts.last(), "The Logs folder could not be found.");
    EXPECT_TRUE(PlayHistory::current() == nullptr || !PlayHistory::current()->isVisible());
    encodedecode::setLogsFolder(previous);
    zuDbMod::setZuData(nullptr);
}

}  // namespace
