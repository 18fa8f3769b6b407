// The on-air side of the program as main() builds it: every job the main loop calls is the
// window's own, and the transport row's Play button starts a stopped playlist on the press
// and stops a running one, on the real window over the null device.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <type_traits>

#include "../playback/AVEngineTestSupport.h"
#include "controls/ZuButton.h"
#include "controls/ZuList.h"
#include "controls/cPlaylistControl.h"
#include "core/SettingsIds.h"
#include "core/encodedecode_paths.h"
#include "core/encodedecode_settings.h"
#include "decks/Controler.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "mainwindow/Program.h"
#include "mainwindow/form1.h"
#include "mainwindow/onair/MainLoopWindow.h"
#include "support/ProgramOpening.h"
#include "support/ToneStation.h"
#include "support/WaitUntil.h"

namespace {

static_assert(!std::is_base_of_v<onair::MainLoopHostDefaults, onair::MainLoopWindow>,
              "the window gives every job of the tick its own implementation");

class OnAirProgram : public ::testing::Test {
  protected:
    void SetUp() override {
        qputenv("KELVARA_AUDIO", "null");
        ASSERT_TRUE(data.isValid());
        programopening::useDataFolder(data);
        window = programopening::openAndShow(program);
        ASSERT_NE(window, nullptr);
    }
    void TearDown() override { program.finish(0); }

    // Tone tracks in the library and, in that order, in the playlist.
    void queueTones(int count, double seconds) {
        zuDb& db = zuDbMod::zuData();
        std::vector<std::int64_t> records;
        for (int i = 0; i < count; ++i) {
            const QString path = QDir(data.path()).filePath(QStringLiteral("tone%1.wav").arg(i));
            tonestation::writeTone(path, 440 + 110 * i, seconds);
            const std::int64_t r = db.newRecord();
            db.UniqueID(r, 0, QStringLiteral("TONE-%1").arg(i));
            db.filepath(r, 0, path);
            db.title(r, 0, QStringLiteral("Tone %1").arg(i));
            records.push_back(r);
        }
        db.sortDatabase(-1);
        window->cPlaylist()->list()->insertRows(records, 1, std::vector<QString>(records.size()),
                                                false);
        window->cueNext(true);
    }
    void press(QWidget* button) {
        QTest::mousePress(button, Qt::LeftButton, {}, button->rect().center());
        QTest::mouseRelease(button, Qt::LeftButton, {}, button->rect().center());
    }
    bool deckOnAirPlays() {
        return window->DeckCurrent && window->DeckCurrent->playing &&
               window->DeckCurrent->dbRecord() > 0;
    }

    // A settings store before the program's own, so that the data folder can be written.
    TestSettings settings;
    QTemporaryDir data;
    Program program;
    form1* window = nullptr;
};

// One program a test process: the program's settings store lives for its run.
TEST_F(OnAirProgram, ItsTickJobsAreTheWindowsAndPlayStartsAndStopsThePlaylist) {
    onair::MainLoopHost& host = window->onAir();
    EXPECT_EQ(dynamic_cast<onair::MainLoopHostDefaults*>(&host), nullptr);

    queueTones(3, 20);
    ZuButtonMod::ZuButton* play = window->play();
    ASSERT_NE(play, nullptr);
    ASSERT_FALSE(window->playlistStarted);
    press(play);
    ASSERT_TRUE(waitUntil([&] { return window->playlistStarted && deckOnAirPlays(); }, 15000));
    const std::int64_t first = window->DeckCurrent->dbRecord();

    press(play);
    EXPECT_TRUE(waitUntil([&] { return !window->playlistStarted; }, 5000));
    EXPECT_EQ(window->currentPlayingRecord, first);
}

}  // namespace
