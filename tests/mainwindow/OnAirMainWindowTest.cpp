// The window's main loop and cueing before and around the player host: ticks run and leave
// the window's state consistent, and the cueing waits until there is something to cue on.
#include <gtest/gtest.h>

#include "controls/Timer.h"
#include "mainwindow/FormDeckWindow.h"
#include "mainwindow/form1.h"

namespace {

TEST(OnAirMainWindow, TicksRunBeforeTheDecksAndThePlayerHostExist) {
    form1 window;
    for (int i = 0; i < 3; ++i) window.mainloop();
    EXPECT_FALSE(window.mainLoopInProgress);
    EXPECT_FALSE(window.cueNextIsDirty());
    window.cueNextTasks();
    EXPECT_EQ(window.cueNextStep, 0);
    window.decks().makeDecks();
    window.playlistStarted = true;
    window.AutoSegIsOn = true;
    window.mainloop();
    EXPECT_FALSE(window.mainLoopInProgress);
    EXPECT_FALSE(window.mainloopSegueInProgress);
    EXPECT_EQ(window.DeckCurrent, window.ControllerLeft);
    EXPECT_EQ(window.DeckNext, window.ControllerRight);
}

TEST(OnAirMainWindow, TheTimersReachTheTickAndTheCueing) {
    form1 window;
    EXPECT_EQ(window.CueNextDelay()->Period(), 100);
    EXPECT_EQ(window.CueNextDelay()->mode(), Timer::Multiple);
    window.mainLoopInProgress = true;  // a tick runs: the timer's action returns at once
    window.mainLoopTimer2_Action();
    EXPECT_TRUE(window.mainLoopInProgress);
    window.mainLoopInProgress = false;
    window.mainLoopTimer2_Action();
    EXPECT_FALSE(window.mainLoopInProgress);
}

}  // namespace
