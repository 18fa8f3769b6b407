// The main window's side of the decks: it makes them, names them to the decks, and runs
// their clocks in each main-loop pass.
#include <gtest/gtest.h>

#include "DeckTestSupport.h"
#include "mainwindow/FormDeckWindow.h"
#include "mainwindow/form1.h"

namespace {

TEST(DeckMainWindow, TheWindowMakesBothDecksWithTheirRoles) {
    UiServicesDouble ui;
    form1 window;
    window.decks().makeDecks();
    ASSERT_TRUE(window.ControllerLeft && window.ControllerRight);
    EXPECT_EQ(window.ControllerRight->Channel, 1);
    EXPECT_EQ(window.ControllerLeft->Channel, 4);
    EXPECT_EQ(window.DeckNext, window.ControllerRight);
    EXPECT_EQ(window.DeckCurrent, window.ControllerLeft);
    EXPECT_EQ(Seam<DeckWindow>::get().ControllerLeft(), window.ControllerLeft);
    EXPECT_TRUE(window.ControllerLeft->isLeftController());
    EXPECT_FALSE(window.ControllerRight->isCurrentDeck());
    EXPECT_EQ(window.ControllerLeft->size(), QSize(280, 242));
}

TEST(DeckMainWindow, AMainLoopPassRedrawsTheDecksClocks) {
    UiServicesDouble ui;
    FakeHostServices services;
    AudioEngine::instance().setBackend(std::make_unique<NullAudioBackend>());
    TestLibrary library({DeckTrack{}});
    TickHost host;
    form1 window;
    window.decks().makeDecks();
    Controler& deck = *window.ControllerLeft;
    deck.setHost(&host);
    window.ControllerRight->setHost(&host);
    deck.setDbRecord(1);
    host.left.SetPosition(65);
    window.mainloop();
    EXPECT_EQ(deck.remain->text(), QStringLiteral("1:05"));
    EXPECT_EQ(deck.display->text(), QStringLiteral("3:55"));
}

TEST(DeckMainWindow, APassBeforeThePlayerHostExistsLeavesTheDecksAlone) {
    UiServicesDouble ui;
    form1 window;
    window.decks().makeDecks();
    ASSERT_FALSE(avengine::exists());
    window.mainloop();
    EXPECT_FALSE(avengine::exists());
    EXPECT_EQ(window.ControllerLeft->display->text(), QStringLiteral("0:00"));
}

TEST(DeckMainWindow, TheSeamIsTakenBackWhenTheWindowGoes) {
    UiServicesDouble ui;
    {
        form1 window;
        EXPECT_TRUE(Seam<DeckWindow>::isInstalled());
    }
    EXPECT_FALSE(Seam<DeckWindow>::isInstalled());
}

}  // namespace
