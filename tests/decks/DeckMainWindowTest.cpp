// The main window's side of the decks: it makes them, names them to the decks, gives them its
// speed factors, automatic mode and held keys, and runs their clocks in each main-loop pass.
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>

#include "DeckTestSupport.h"
#include "app/menus/Menu.h"
#include "controls/ZuButton.h"
#include "controls/ZualbumArt.h"
#include "core/encodedecode_paths.h"
#include "devices/MidiDispatcher.h"
#include "devices/MidiRuntime.h"
#include "mainwindow/FormDeckWindow.h"
#include "mainwindow/devices/FormMidiFunctions.h"
#include "mainwindow/form1.h"
#include "mainwindow/onair/CueNextDeck.h"
#include "mainwindow/transitions/TrackTransitionControlerDeck.h"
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

// The real window's deck side, through its decks: what a load shows on a deck (by command,
// by the cueing and by the transition), what a start sets in the window, the transport shown
// for the deck on air, and the time left with its minutes.
struct RealWindow {
    UiServicesDouble ui;
    FakeHostServices services;
    TestLibrary library{{DeckTrack{.title = QStringLiteral("On Air")},
                         DeckTrack{.title = QStringLiteral("Up Next")}}};
    TickHost host;
    QTemporaryDir folder;
    form1 window;
    RealWindow() {
        AudioEngine::instance().setBackend(std::make_unique<NullAudioBackend>());
        const QString media = QDir(folder.path()).filePath(QStringLiteral("a.mp3"));
        QFile::copy(QDir(QStringLiteral(KELVARA_FIXTURES_DIR)).filePath("tags/eyed3_v24.mp3"),
                    media);
        for (std::int64_t r : {1, 2}) {
            library.db().filepath(r, 0, encodedecode::ClassicPath(QFileInfo(media)));
            library.db().artist(r, 0, QStringLiteral("The Band"));
            library.db().album(r, 0, QStringLiteral("Record"));
        }
        window.decks().makeDecks();
        window.ControllerLeft->setHost(&host);
        window.ControllerRight->setHost(&host);
        window.masterLimit = 300;
        window.mastervol = 300;
    }
    Controler& left() { return *window.ControllerLeft; }
    Controler& right() { return *window.ControllerRight; }
};

TEST(DeckMainWindow, ALoadedTrackShowsItsTitleArtistAndAlbumOnTheDeck) {
    RealWindow w;
    w.left().Load(1);
    EXPECT_EQ(w.left().dbRecord(), 1);
    EXPECT_EQ(w.left().trackTitle->text(), QStringLiteral("On Air"));
    EXPECT_EQ(w.left().trackArtist->text(), QStringLiteral("The Band"));
    EXPECT_EQ(w.left().trackAlbum->text(), QStringLiteral("Record | 0 plays"));
    EXPECT_EQ(w.window.currentPlayingRecord, 1);

    // The cueing and the transition refresh a deck the same way.
    w.right().setDbRecord(2);
    onair::CueNextDeck(w.right()).updateTrackDisplay();
    EXPECT_EQ(w.right().trackTitle->text(), QStringLiteral("Up Next"));
    w.right().setDbRecord(1);
    ControlerDeck(w.right()).updateTrackDisplay();
    EXPECT_EQ(w.right().trackTitle->text(), QStringLiteral("On Air"));
}

// The cueing's open that fails leaves its code on the deck as the length, which no duration
// the player reports replaces.
TEST(DeckMainWindow, TheCueingsFailedOpenKeepsItsCodeAsTheDecksLength) {
    RealWindow w;
    w.right().setDbRecord(2);
    onair::CueNextDeck cueing(w.right());
    for (const double code : {-43.0, -403.0, -1.0}) {
        cueing.setLength(code);
        EXPECT_EQ(w.right().Length(), code);
        EXPECT_EQ(cueing.length(), code);
    }
}

TEST(DeckMainWindow, TheMidiLoadCommandPutsTheSelectedTrackOnTheLeftDeck) {
    RealWindow w;
    MidiRuntime runtime([&w](MidiRuntime& r) { return makeFormMidiFunctions(w.window, r); });
    const auto functions = makeFormMidiFunctions(w.window, runtime);
    w.window.currentSelectedRecord = 2;
    functions->run({.function = QStringLiteral("LoadSelectedInLeftDeck"), .value = 127});
    EXPECT_EQ(w.left().dbRecord(), 2);
    EXPECT_EQ(w.left().trackTitle->text(), QStringLiteral("Up Next"));
}

TEST(DeckMainWindow, AStartSetsTheCueLevelThePlaylistStartAndTheTransportShown) {
    RealWindow w;
    w.left().Load(1);
    w.window.cueactive = true;
    w.window.mastercuevol = 200;
    w.window.outvolset[4] = 300;
    w.window.autoGainOn = true;
    ASSERT_FALSE(w.window.playlistStarted);
    // The menu bar as the program has it before anything plays.
    QAction* item = Menu::instance().item(QStringLiteral("PlaybackPause"));
    w.left().play_click();
    EXPECT_EQ(w.window.cuevol[4], 234) << "300 x 200 / 256, truncated";
    EXPECT_TRUE(w.window.playlistStarted);
    EXPECT_TRUE(w.window.play()->isEnabled());
    EXPECT_TRUE(w.window.AutoGainMode);
    EXPECT_EQ(w.window.AlbumArt()->status, 0);
    if (item) {
        EXPECT_EQ(item->text(), QStringLiteral("Pause"));
        w.left().pause_click();
        EXPECT_EQ(item->text(), QStringLiteral("Play"));
    }
    EXPECT_FALSE(dynamic_cast<DeckWindowDefaults*>(&Seam<DeckWindow>::get()))
        << "the window serves every method of the deck interface itself";
}

TEST(DeckMainWindow, TheTimeLeftWritesNoMinutesInTheLastMinute) {
    RealWindow w;
    w.left().setDbRecord(1);
    w.host.left.duration = 200;
    for (const auto& [position, shown] :
         {std::pair{1.0, "3:19"}, std::pair{181.0, ":19"}, std::pair{200.0, ":00"}}) {
        w.host.left.SetPosition(position);
        w.left().updateTime(true);
        EXPECT_EQ(w.left().display->text(), QString::fromLatin1(shown)) << position;
    }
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
