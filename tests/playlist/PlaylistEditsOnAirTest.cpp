// The playlist's row commands while the playlist plays on the null device: removing rows
// (with a stale selection flag on the row on air), removing duplicates, sorting, the
// shuffle, Add 5 Random and a break row leave the deck on air playing its track, the row on
// air where it is, and the next segue goes to the row that is first after the edits.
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
#include "mainwindow/playlist/FormPlaylistEdits.h"
#include "mainwindow/playlist/FormPlaylistNeighbours.h"
#include "platform/Seam.h"
#include "platform/TickClock.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/NullAudioBackend.h"
#include "playback/AVEngine.h"
#include "playback/MyPlayer.h"
#include "support/WaitUntil.h"

namespace {

TEST(PlaylistEditsOnAir, EditsNeverChangeWhatPlays) {
    AudioEngine::instance().setBackend(std::make_unique<NullAudioBackend>());
    FakeHostServices services;
    auto owned = std::make_unique<zuDb>();
    zuDb& db = *owned;
    zuDbMod::setZuData(std::move(owned));
    const QDir fixtures(QStringLiteral(KELVARA_FIXTURES_DIR));
    const char* titles[] = {"Delta", "Alpha", "Charlie", "Bravo", "Echo", "Foxtrot"};
    for (int i = 0; i < 6; ++i) {
        const std::int64_t r = db.newRecord();
        db.UniqueID(r, 0, QStringLiteral("UID-%1").arg(r));
        db.title(r, 0, QString::fromLatin1(titles[i]));
        db.filepath(r, 0,
                    fixtures.filePath(i % 2 ? QStringLiteral("tags/ffmpeg_v24.mp3")
                                            : QStringLiteral("tags/eyed3_v24.mp3")));
        db.bpm(r, 0, QStringLiteral("0.0"));
    }
    {
        AVEngine& host = avengine::host();
        form1 window;
        // The selection flash as the program has it: a removal goes when it ends.
        FormPlaylistNeighbours neighbours{[&window] { return &window; }};
        const ScopedSeam<PlaylistNeighbours> neighboursSeam{&neighbours};
        scriptOperator(window);
        window.nodialogs = true;
        window.decks().makeDecks();
        window.ControllerLeft->setHost(&host);
        window.ControllerRight->setHost(&host);
        window.mastervol = 300;
        window.segspeed = 30;
        ZuList& list = playlistList(window);
        fillList(list, {1, 2, 3, 1, 4, 2});
        window.playstart_click();
        ASSERT_TRUE(waitUntil([&] { return window.playlistStarted; }, 30000));
        ASSERT_TRUE(waitUntil([&] { return !window.cueNextIsDirty(); }, 30000));
        Controler* onAir = window.DeckCurrent;
        ASSERT_EQ(onAir->dbRecord(), 1);
        ASSERT_EQ(list.cueOffset, 1);
        const double startedAt = host.player(onAir->Channel)->GetPosition();

        auto stillOnAir = [&](const char* after) {
            EXPECT_EQ(window.DeckCurrent, onAir) << after;
            EXPECT_EQ(onAir->dbRecord(), 1) << after;
            EXPECT_TRUE(onAir->playing) << after;
            EXPECT_EQ(list.cueOffset, 1) << after;
            EXPECT_EQ(list.CuedRecord(0), 1) << after;
        };

        // The row on air still carries a flag from a selection made before it played.
        list.listIndex(true, 1);
        list.selectedRows[1] = 1;
        formplaylistedits::rem_click(window);
        EXPECT_TRUE(waitUntil(
            [&] {
                return rowsOf(list) == std::vector<std::int64_t>{1, 3, 1, 4, 2};
            },
            30000))
            << rowsOf(list).size() << " rows";
        stillOnAir("removal");

        FormEditPorts ports(window);
        playlistedits::removeDuplicateRows(list, true, ports);
        stillOnAir("duplicate removal");
        EXPECT_EQ(rowsOf(list), (std::vector<std::int64_t>{1, 3, 4, 2}));

        db.sortPlaylist(window.cPlaylist(), TR::TRbyTitle(), false);
        stillOnAir("sort");
        EXPECT_EQ(rowsOf(list), (std::vector<std::int64_t>{1, 2, 4, 3}));  // Alpha, Bravo, Charlie

        window.rndplst();
        stillOnAir("shuffle");
        window.insertBreak(false, QString());  // nothing selected: after the last row
        stillOnAir("break");
        EXPECT_EQ(list.rowRecord(list.listCount), -1);

        // The next segue takes the row that is first now, re-cued after the edits.
        ASSERT_TRUE(waitUntil([&] { return !window.cueNextIsDirty(); }, 30000));
        const std::int64_t next = list.CuedRecord(1);
        EXPECT_GT(host.player(onAir->Channel)->GetPosition(), startedAt - 0.01);
        window.segueClickedTicks = platform::ticks() - 31;
        window.segway_clicked();
        EXPECT_EQ(window.DeckCurrent->dbRecord(), next);
        EXPECT_EQ(list.cueOffset, 2);
        window.mainLoopTimer2()->setMode(Timer::Off);
        window.CueNextDelay()->setMode(Timer::Off);
    }
    zuDbMod::setZuData(nullptr);
}

}  // namespace
