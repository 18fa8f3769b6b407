// A listener's request that comes on air on the program as main() builds it: it leaves the
// requests list, and the requests view shown in the left pane holds only the requests still
// open.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include "../../playback/AVEngineTestSupport.h"
#include "app/menus/Menu.h"
#include "app/menus/MenuCommands.h"
#include "controls/ZuButton.h"
#include "controls/ZuList.h"
#include "controls/cPlaylistControl.h"
#include "decks/Controler.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "mainwindow/Program.h"
#include "mainwindow/form1.h"
#include "support/ProgramOpening.h"
#include "support/ToneStation.h"
#include "support/WaitUntil.h"

namespace {

void press(QWidget* button) {
    QTest::mousePress(button, Qt::LeftButton, {}, button->rect().center());
    QTest::mouseRelease(button, Qt::LeftButton, {}, button->rect().center());
}

std::vector<std::int64_t> rowsOf(ZuList& list) {
    std::vector<std::int64_t> rows;
    for (int row = 1; row <= list.listCount; ++row) rows.push_back(list.recordAt(row));
    return rows;
}

TEST(RequestOnAirProgram, ARequestThatComesOnAirLeavesTheRequestsView) {
    qputenv("KELVARA_AUDIO", "null");
    TestSettings settings;
    QTemporaryDir data;
    ASSERT_TRUE(data.isValid());
    programopening::useDataFolder(data);
    Program program;
    form1* window = programopening::openAndShow(program);
    ASSERT_NE(window, nullptr);

    zuDb& db = zuDbMod::zuData();
    std::vector<std::int64_t> records;
    for (int i = 0; i < 2; ++i) {
        const QString path = QDir(data.path()).filePath(QStringLiteral("tone%1.wav").arg(i));
        tonestation::writeTone(path, 440 + 110 * i, 20);
        const std::int64_t r = db.newRecord();
        db.UniqueID(r, 0, QStringLiteral("TONE-%1").arg(i));
        db.filepath(r, 0, path);
        db.title(r, 0, QStringLiteral("Tone %1").arg(i));
        records.push_back(r);
    }
    db.sortDatabase(-1);
    for (const std::int64_t r : records) window->addRequest(r);
    press(window->Requests2());
    ASSERT_TRUE(window->Requests2()->value());
    ZuList& left = *window->cLibrary()->list();
    ASSERT_EQ(rowsOf(left), records);

    window->cPlaylist()->list()->insertRows(records, 1, std::vector<QString>(records.size()),
                                            false);
    window->cueNext(true);
    // Playlist > Start Playlist.
    Menu& menu = Menu::instance();
    menu.commands().setFrontWindow([window] { return window; });
    menu.enableItems();
    QAction* start = menu.item(QStringLiteral("PlaylistStartPlaylist"));
    ASSERT_TRUE(start && start->isEnabled());
    start->trigger();
    ASSERT_TRUE(waitUntil(
        [&] {
            return window->DeckCurrent && window->DeckCurrent->playing &&
                   window->currentPlayingRecord == records[0];
        },
        20000));
    EXPECT_EQ(window->requests(), std::vector<std::int64_t>{records[1]});
    EXPECT_EQ(rowsOf(left), std::vector<std::int64_t>{records[1]});
    menu.commands().setFrontWindow([] { return QApplication::activeWindow(); });
    program.finish(0);
}

}  // namespace
