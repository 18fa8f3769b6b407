// The main window's side of the track transition: its queue, decks and timers reach the
// transition, and the now-playing display and Loop Playlist button act on the window.
#include <gtest/gtest.h>

#include "../decks/DeckTestSupport.h"
#include "controls/Timer.h"
#include "controls/ZuButton.h"
#include "controls/ZualbumArt.h"
#include "core/TR.h"
#include "decks/Controler.h"
#include "mainwindow/FormDeckWindow.h"
#include "mainwindow/form1.h"

namespace {

// The window's queue is its playlist pane's list; these tests give it rows in memory.
InMemoryPlaylistQueue& queueOf(form1& window) {
    if (auto* rows = dynamic_cast<InMemoryPlaylistQueue*>(&window.playQueue())) return *rows;
    window.setPlayQueue(std::make_unique<InMemoryPlaylistQueue>());
    return static_cast<InMemoryPlaylistQueue&>(window.playQueue());
}

TEST(TransitionsMainWindow, WithoutAPlayerHostATransitionEndsQuietlyWithTheMainLoopOn) {
    UiServicesDouble ui;
    TestLibrary library({DeckTrack{}, DeckTrack{}});
    form1 window;
    window.decks().makeDecks();
    // The player host lives for the run: an earlier test in this process may have made it.
    if (avengine::exists()) GTEST_SKIP() << "the player host already exists in this process";
    queueOf(window).append(1);
    queueOf(window).append(2);
    window.mainLoopTimer2()->setMode(2);
    window.nextsong(false);
    letReporterRun();
    EXPECT_FALSE(window.nextSongInProgress);
    EXPECT_EQ(window.mainLoopTimer2()->mode(), 2);
    EXPECT_TRUE(ui.reports.empty());
    EXPECT_EQ(window.DeckCurrent, window.ControllerLeft);
    EXPECT_EQ(window.DeckNext, window.ControllerRight);
}

TEST(TransitionsMainWindow, AnEmptyQueueOrNoDecksChangeNothing) {
    UiServicesDouble ui;
    TestLibrary library;
    form1 window;
    window.nextsong(false);  // no decks yet
    EXPECT_FALSE(window.nextSongInProgress);
    window.decks().makeDecks();
    window.nextsong(false);
    EXPECT_TRUE(window.cueNextPostAction.isEmpty());
    EXPECT_EQ(window.segueCount, 0);
}

TEST(TransitionsMainWindow, ABreakOnAirShowsItsNoticeOnTheDeckOnAir) {
    UiServicesDouble ui;
    TestLibrary library({DeckTrack{}});
    form1 window;
    window.decks().makeDecks();
    queueOf(window).append(1);
    queueOf(window).append(-1);
    queueOf(window).setCueOffset(2);
    window.displayCurrent();
    EXPECT_TRUE(window.nowPlaying.atBreak);
    EXPECT_EQ(window.nowPlaying.artist, TR::TRBREAK_WaitingForSegue());
    EXPECT_EQ(window.DeckCurrent->trackArtist->text(), TR::TRBREAK_WaitingForSegue());
    EXPECT_EQ(window.AlbumArt()->record, -1);

    queueOf(window).setCueOffset(1);
    window.currentPlayingRecord = 1;
    window.ksel = 3;
    window.displayCurrent();
    EXPECT_FALSE(window.nowPlaying.atBreak);
    EXPECT_EQ(window.nowPlaying.title, "Song");
    EXPECT_EQ(window.currentSelectedRecord, 1);
}

TEST(TransitionsMainWindow, LoopPlaylistFollowsTheButton) {
    UiServicesDouble ui;
    form1 window;
    for (int r : {1, 2}) queueOf(window).append(r);
    queueOf(window).setCueOffset(2);
    window.looppl()->setValue(false);
    window.loopPlaylistNowIfSet();
    EXPECT_EQ(window.playQueue().cueOffset(), 2);
    window.looppl()->setValue(true);
    window.loopPlaylistNowIfSet();
    EXPECT_EQ(window.playQueue().cueOffset(), 0);
}

}  // namespace
