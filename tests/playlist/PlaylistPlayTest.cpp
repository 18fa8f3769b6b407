// The playlist pane's rows played on the null device: Play waits for the idle deck to be
// cued and starts the first row, the operator's Segue moves to the next row, and Play stops
// the playlist at its end with a fade of the deck on air. The program's one player host stays for
// the run once made.
#include <gtest/gtest.h>

#include <QDir>

#include "../playback/AVEngineTestSupport.h"
#include "PlaylistWindowSupport.h"
#include "controls/Timer.h"
#include "core/TR.h"
#include "decks/Controler.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "mainwindow/FormDeckWindow.h"
#include "mainwindow/onair/CueNext.h"
#include "platform/TickClock.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/NullAudioBackend.h"
#include "playback/AVEngine.h"
#include "support/WaitUntil.h"

namespace {

TEST(PlaylistPlay, PlayStartsThePanesFirstRowAndSegueMovesOnToTheEnd) {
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
        AVEngine& host = avengine::host();
        form1 window;
        ScriptedPlaylistOperator& answers = scriptOperator(window);
        window.decks().makeDecks();
        window.ControllerLeft->setHost(&host);
        window.ControllerRight->setHost(&host);
        window.mastervol = 300;
        window.segspeed = 30;
        fillList(playlistList(window), {1, 2});

        // The idle deck is not cued yet: the start waits in the cueing's queue.
        window.playstart_click();
        EXPECT_FALSE(window.playlistStarted);
        EXPECT_TRUE(window.cueNextPostAction.contains(
            onair::CueNext::queuedText(QStringLiteral("playstart_click"), window.segueCount)));
        ASSERT_TRUE(waitUntil([&] { return window.playlistStarted; }, 30000));
        EXPECT_EQ(window.DeckCurrent->dbRecord(), 1);
        EXPECT_EQ(playlistList(window).cueOffset, 1);
        EXPECT_TRUE(window.DeckCurrent->playing);

        // The deck on air is heard: replacing its track asks first; Cancel keeps it.
        answers.answer = false;
        EXPECT_TRUE(window.WarnReplacePlaying(true));
        ASSERT_EQ(answers.asked.size(), 1);
        EXPECT_EQ(answers.asked[0], (window.DeckCurrent->isLeftController()
                                         ? TR::TRWarning_TheLeftDeckIsPlaying_()
                                         : TR::TRWarning_TheRightDeckIsPlaying_()) +
                                        " " + TR::TRAreYouSureYouWantToStopAndReplaceThisTrack_() +
                                        " [" + TR::TRReplace() + "]");
        // The idle deck waits paused: nothing to ask.
        EXPECT_FALSE(window.WarnReplacePlaying(false));
        answers.answer = true;

        // A press within half a second of the start is ignored; later it segues.
        window.segueClickedTicks = platform::ticks();
        window.segway_clicked();
        EXPECT_EQ(window.segueCount, 1);
        ASSERT_TRUE(waitUntil([&] { return !window.cueNextIsDirty(); }, 30000));
        window.segueClickedTicks = platform::ticks() - 31;
        window.segway_clicked();
        EXPECT_EQ(window.segueCount, 2);
        EXPECT_EQ(window.DeckCurrent->dbRecord(), 2);
        EXPECT_EQ(playlistList(window).cueOffset, 2);

        // A segue past the last row stops the playlist (once the idle deck is emptied): the
        // deck on air fades out.
        window.segueClickedTicks = platform::ticks() - 31;
        window.segway_clicked();
        EXPECT_TRUE(waitUntil([&] { return !window.playlistStarted; }, 30000));
        EXPECT_EQ(window.fadenow[static_cast<std::size_t>(window.DeckCurrent->Channel)], 1);
        window.mainLoopTimer2()->setMode(Timer::Off);
        window.CueNextDelay()->setMode(Timer::Off);
    }
    zuDbMod::setZuData(nullptr);
}

}  // namespace
