// File > Quit while a track plays, on the program as main() builds it: the track on air ramps
// down to a pause while the event loop runs on (a timer due in the meantime fires while the
// track still sounds), and the quit then ends the run.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTimer>
#include <memory>
#include <optional>

#include "../playback/AVEngineTestSupport.h"
#include "app/menus/Menu.h"
#include "app/menus/MenuCommands.h"
#include "controls/ZuList.h"
#include "controls/cPlaylistControl.h"
#include "core/UiServices.h"
#include "decks/Controler.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "mainwindow/Program.h"
#include "mainwindow/form1.h"
#include "platform/Seam.h"
#include "playback/MyPlayer.h"
#include "support/AnsweringAlert.h"
#include "support/ProgramOpening.h"
#include "support/ScopedFrontWindow.h"
#include "support/ToneStation.h"
#include "support/WaitUntil.h"

namespace {

TEST(QuitPauseProgram, TheTrackOnAirRampsDownWhileTheEventLoopRunsOn) {
    qputenv("KELVARA_AUDIO", "null");
    TestSettings settings;
    QTemporaryDir data;
    ASSERT_TRUE(data.isValid());
    programopening::useDataFolder(data);
    auto program = std::make_unique<Program>();
    form1* window = programopening::openAndShow(*program);
    ASSERT_NE(window, nullptr);

    const QString path = QDir(data.path()).filePath(QStringLiteral("tone.wav"));
    tonestation::writeTone(path, 440, 30);
    zuDb& db = zuDbMod::zuData();
    const std::int64_t tone = db.newRecord();
    db.UniqueID(tone, 0, QStringLiteral("TONE-QUIT"));
    db.filepath(tone, 0, path);
    db.sortDatabase(-1);
    window->cPlaylist()->list()->insertRows({tone}, 1, {QString()}, false);
    window->cueNext(true);
    Menu& menu = Menu::instance();
    std::optional<ScopedFrontWindow> front(std::in_place, window);
    menu.enableItems();
    menu.item(QStringLiteral("PlaylistStartPlaylist"))->trigger();
    ASSERT_TRUE(
        waitUntil([&] { return window->DeckCurrent && window->DeckCurrent->playing; }, 20000));
    MyPlayer* player = window->DeckCurrent->player();
    ASSERT_NE(player, nullptr);
    ASSERT_TRUE(player->isPlaying());

    AnsweringAlert alert(2);  // Quit
    ScopedSeam<encodedecode::AlertService> alerts(&alert);
    // A timer due all along: it fires in the ramp once the track sounds below its level.
    const std::int64_t level = player->getVolume();
    bool firedInTheRamp = false;
    QTimer due;
    QObject::connect(&due, &QTimer::timeout, [&] {
        firedInTheRamp = firedInTheRamp || (player->isPlaying() && player->getVolume() < level);
    });
    due.start(1);
    menu.enableItems();
    QAction* quit = menu.item(QStringLiteral("FileQuit"));
    ASSERT_TRUE(quit && quit->isEnabled());
    quit->trigger();
    due.stop();
    EXPECT_TRUE(firedInTheRamp) << "the event loop stood still while the track ramped down";
    EXPECT_FALSE(player->isPlaying());
    front.reset();  // the next program's window is not this one
    program->finish(0);

    // The quit was this program's: the next one made in the process opens its window.
    program.reset();
    Program next;
    ASSERT_NE(programopening::openAndShow(next), nullptr);
    next.finish(0);
}

}  // namespace
