// The main window's side of the decks: it makes them, names them to the decks, gives them its
// speed factors, automatic mode and held keys, and runs their clocks in each main-loop pass.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>

#include "DeckTestSupport.h"
#include "mainwindow/FormDeckWindow.h"
#include "mainwindow/form1.h"
#include "platform/system/HeldKeys.h"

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

// The decks' speed factors, automatic mode and its end trim are the window's own fields, which
// the cueing, the controllers and the main loop use too.
TEST(DeckMainWindow, TheDecksUseTheWindowsSpeedAndAutomaticMode) {
    UiServicesDouble ui;
    FakeHostServices services;
    AudioEngine::instance().setBackend(std::make_unique<NullAudioBackend>());
    TestLibrary library({DeckTrack{.segue = QStringLiteral("05:00.00")}});
    TickHost host;
    form1 window;
    window.decks().makeDecks();
    Controler& deck = *window.ControllerLeft;
    deck.setHost(&host);
    window.ControllerRight->setHost(&host);
    EXPECT_EQ(window.outpitch, (std::array<double, 5>{0, 1, 0, 0, 1}));  // new decks: normal

    deck.pitchBar->setValue(10200, true);
    EXPECT_DOUBLE_EQ(window.outpitch[4], 1.02);
    EXPECT_EQ(window.outpitch[1], 1.0);
    window.outpitch[4] = 1.5;  // as the cueing sets a track's pitch offset
    deck.pitchBar_click();
    EXPECT_EQ(deck.pitchBar->value(), 15000);
    deck.setDbRecord(1);
    deck.play_click();
    EXPECT_EQ(host.left.rate, 1.5);

    host.left.duration = 300;
    window.autotrim = 5;
    EXPECT_NEAR(deck.lengthSegueTime(), 299.9, 1e-9);
    window.AutoSegIsOn = true;
    EXPECT_TRUE(deck.isAutoTrimActive());
    EXPECT_NEAR(deck.lengthSegueTime(), 295, 1e-9);
}

TEST(DeckMainWindow, AKeyboardJogGoesOnWhileThePeriodOrCommaKeyIsHeld) {
    UiServicesDouble ui;
    form1 window;
    platform::HeldKeys::instance();  // the application follows the keys from its start
    for (const Qt::Key key : {Qt::Key_Period, Qt::Key_Comma}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(&window, &press);
        EXPECT_TRUE(Seam<DeckWindow>::get().jogKeyHeld()) << key;
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
        QCoreApplication::sendEvent(&window, &release);
        EXPECT_FALSE(Seam<DeckWindow>::get().jogKeyHeld()) << key;
    }
    QKeyEvent other(QEvent::KeyPress, Qt::Key_M, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &other);
    EXPECT_FALSE(Seam<DeckWindow>::get().jogKeyHeld());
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
