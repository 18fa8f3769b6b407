// The main window plays its queue by itself: two real files on the null device, the idle
// deck cued by the cue timer, and the segue made by the main loop at the segue point; and the
// main loop moves the preview strip with its player. A program of its own: the program's one
// player host, once made, stays for the run.
#include <gtest/gtest.h>

#include <QDir>

#include "../playback/AVEngineTestSupport.h"
#include "controls/Timer.h"
#include "controls/ZuKnob.h"
#include "decks/Controler.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "mainwindow/FormDeckWindow.h"
#include "mainwindow/form1.h"
#include "mainwindow/preview/FormPreviewDeck.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/NullAudioBackend.h"
#include "playback/AVEngine.h"
#include "playback/MyPlayer.h"
#include "support/WaitUntil.h"

namespace {

TEST(OnAirWindowPlay, QueueOfTwoFilesSeguesAtTheSeguePoint) {
    AudioEngine::instance().setBackend(std::make_unique<NullAudioBackend>());
    FakeHostServices services;
    auto owned = std::make_unique<zuDb>();
    zuDb& db = *owned;
    zuDbMod::setZuData(std::move(owned));
    const QDir fixtures(QStringLiteral(KELVARA_FIXTURES_DIR));
    for (const char* name : {"tags/eyed3_v24.mp3", "tags/ffmpeg_v24.mp3"}) {
        const std::int64_t r = db.newRecord();
        db.UniqueID(r, 0, QStringLiteral("UID-%1").arg(r));
        db.filepath(r, 0, fixtures.filePath(QString::fromLatin1(name)));
        db.bpm(r, 0, QStringLiteral("0.0"));
    }
    {
        AVEngine& host = avengine::host();  // the program's one host, as the transition uses
        form1 window;
        window.decks().makeDecks();
        window.ControllerLeft->setHost(&host);
        window.ControllerRight->setHost(&host);
        // Rows in memory in place of the playlist pane's list.
        window.setPlayQueue(std::make_unique<InMemoryPlaylistQueue>());
        auto* rows = dynamic_cast<InMemoryPlaylistQueue*>(&window.playQueue());
        ASSERT_NE(rows, nullptr);
        rows->append(1);
        rows->append(2);
        rows->setCueOffset(1);
        window.mastervol = 300;
        window.segspeed = 30;

        Controler& left = *window.ControllerLeft;
        left.setDbRecord(1);
        left.setLength(host.openFile(QFileInfo(db.filepath(1, 0)), 1, 4, false, false));
        ASSERT_GT(left.Length(), 0.5);
        left.LengthSegueTimeOverride = 0.4;
        left.CueMark = 0;
        left.cuebutt_click();
        left.play_click();
        window.playlistStarted = true;
        window.AutoSegIsOn = true;
        window.mainLoopTimer2()->setMode(Timer::Multiple);

        // The cue timer loads record 2 into the right deck; the tick segues to it.
        EXPECT_TRUE(waitUntil([&] { return window.segueCount >= 1; }, 30000));
        EXPECT_EQ(window.DeckCurrent ? window.DeckCurrent->dbRecord() : 0, 2);
        EXPECT_EQ(rows->cueOffset(), 2);
        window.mainLoopTimer2()->setMode(Timer::Off);
        window.CueNextDelay()->setMode(Timer::Off);
    }
    zuDbMod::setZuData(nullptr);
}

TEST(OnAirWindowPlay, TheMainLoopMovesThePreviewStripWithItsPlayer) {
    AudioEngine::instance().setBackend(std::make_unique<NullAudioBackend>());
    FakeHostServices services;
    auto owned = std::make_unique<zuDb>();
    zuDb& db = *owned;
    zuDbMod::setZuData(std::move(owned));
    const std::int64_t record = db.newRecord();
    db.UniqueID(record, 0, QStringLiteral("UID-1"));
    db.filepath(record, 0,
                QDir(QStringLiteral(KELVARA_FIXTURES_DIR)).filePath("tags/eyed3_v24.mp3"));
    {
        AVEngine& host = avengine::host();
        form1 window;
        FormPreviewDeck& preview = FormPreviewDeck::attach(window);
        window.currentSelectedRecord = record;
        preview.deck().previewToggle();
        ASSERT_GT(window.eplay, 0.5);
        MyPlayer& player = *host.player(5);
        ASSERT_TRUE(waitUntil([&] { return player.GetPosition() > 0.1; }));
        EXPECT_EQ(window.pCurrentPos()->value(), 0);
        window.mainloop();
        EXPECT_GT(window.pCurrentPos()->value(), 0);
        preview.deck().previewToggle();
    }
    zuDbMod::setZuData(nullptr);
}

}  // namespace
