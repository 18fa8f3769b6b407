// The main window's keys on the program as main() builds it, typed to the track list that
// has the focus (the usual state): the transport keys reach the window's commands before the
// list keys, from either list (Escape hides the video window; Ctrl+Alt+4 stays the Video
// menu's Full Screen (Stretch), so the pause key is Ctrl+Alt+$), Option-Space is the slam
// segue and never a type-ahead space, the input queued behind a used key is dropped while the
// held-key table still sees the releases, Tab goes to the search field of the view in front,
// a sound-effect key is used only when it plays, and a key typed while the presentation
// remote's F5 is held is the remote's start key.
#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>

#include "RecordedKeyCommands.h"
#include "TonesProgram.h"
#include "app/menus/Menu.h"
#include "controls/ZuButton.h"
#include "decks/Controler.h"
#include "decks/DeckKeyWindow.h"
#include "platform/Seam.h"
#include "platform/TickClock.h"
#include "platform/system/HeldKeys.h"
#include "playback/AVEngine.h"
#include "support/WindowClockAt.h"
#include "tools/folderview/folderViewControl.h"

namespace {

class WindowKeysProgram : public TonesProgram {};

TEST_F(WindowKeysProgram, EveryTransportKeyTypedToEitherListReachesTheWindow) {
    RecordedKeyCommands commands;
    const ScopedSeam<DeckKeyWindow> seam{&commands};
    Menu& menu = Menu::instance();
    AVEngine& video = avengine::host();
    const Qt::KeyboardModifiers ctrlAlt = Qt::ControlModifier | Qt::AltModifier;
    struct Case {
        int key;
        Qt::KeyboardModifiers mods;
        const char* call;  // none: the key runs no transport command
    };
    const Case cases[] = {
        {Qt::Key_Space, Qt::ControlModifier, "segueClicked"},
        {Qt::Key_L, ctrlAlt, "previewToggle"},
        // Where the desktop locks the screen on Ctrl+Alt+L, Shift added previews as well.
        {Qt::Key_L, ctrlAlt | Qt::ShiftModifier, "previewToggle"},
        {Qt::Key_P, ctrlAlt, "playPauseBreak"},
        {Qt::Key_Dollar, ctrlAlt | Qt::ShiftModifier, "playPauseBreak"},
        // Ctrl+Alt+4 is the Video menu's Full Screen (Stretch), which the menu bar takes.
        {Qt::Key_4, ctrlAlt, nullptr},
        {Qt::Key_Slash, ctrlAlt, "segueNow"},
        {Qt::Key_Space, ctrlAlt, "segueNow"},
        {Qt::Key_Space, Qt::AltModifier, "slamToNext"},
        // Escape hides the video window.
        {Qt::Key_Escape, {}, nullptr},
    };
    for (ZuList* list : {library, playlist}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << QKeySequence(c.key | c.mods).toString().toStdString()
                                            << (list == library ? " library" : " playlist"));
            const bool escape = c.key == Qt::Key_Escape;
            if (escape) {
                menu.commands().dispatch(QStringLiteral("VideoAlwaysOn"));
                ASSERT_TRUE(waitUntil([&] { return video.isVisible(); }, 30000));
            }
            menu.setChecked(QStringLiteral("VideoFullScreenStretch"), false);
            w->activateWindow();  // the video window took it as it opened
            ASSERT_TRUE(QTest::qWaitForWindowActive(w, 30000));
            focus(list);
            commands.calls.clear();
            w->jumpSearch.clear();
            type(c.key, c.mods);
            EXPECT_EQ(commands.calls, c.call ? QStringList{c.call} : QStringList{});
            EXPECT_TRUE(w->jumpSearch.isEmpty()) << "a command key is no type-ahead text";
            if (escape) {
                EXPECT_FALSE(video.isVisible()) << "the video window stays";
            }
            if (c.key == Qt::Key_4) {
                EXPECT_TRUE(menu.item(QStringLiteral("VideoFullScreenStretch"))->isChecked());
            }
        }
    }
}

TEST_F(WindowKeysProgram, TransportKeysInTheFocusedListReachTheWindow) {
    const Qt::KeyboardModifiers ctrlAlt = Qt::ControlModifier | Qt::AltModifier;
    // Ctrl+Alt+L previews the selection, and again stops it.
    focus(library);
    library->listIndex(true, 2);
    ASSERT_EQ(w->currentSelectedRecord, library->selectedRecord);
    type(Qt::Key_L, ctrlAlt);
    EXPECT_TRUE(waitUntil([&] { return w->eplay > 0; }, 30000)) << "no preview";
    EXPECT_EQ(w->previewRecord, w->currentSelectedRecord);
    type(Qt::Key_L, ctrlAlt);
    EXPECT_TRUE(waitUntil([&] { return !(w->eplay > 0); }, 30000)) << "the preview stays";
    // Ctrl+Space segues: with the playlist stopped, the segue starts it.
    focus(playlist);
    ASSERT_FALSE(w->playlistStarted);
    type(Qt::Key_Space, Qt::ControlModifier);
    EXPECT_TRUE(waitUntil([&] { return w->playlistStarted; }, 30000));
    EXPECT_TRUE(w->jumpSearch.isEmpty()) << "a command key is no type-ahead text";
}

TEST_F(WindowKeysProgram, OptionSpaceSlamsToTheNextTrackAndPreviewsNothing) {
    focus(playlist);
    playlist->listIndex(true, 1);
    // The slam segue starts the track that the cueing has put in the idle deck.
    Controler& idle = *w->ControllerRight;
    ASSERT_TRUE(
        waitUntil([&] { return idle.dbRecord() == tracks[0] && w->cueNextStep == 0; }, 30000));
    w->mixlevel = 128;
    type(Qt::Key_Space, Qt::AltModifier);
    EXPECT_TRUE(w->playlistStarted);
    EXPECT_EQ(w->currentPlayingRecord, tracks[0]);
    EXPECT_EQ(w->ControllerLeft->dbRecord(), tracks[0])
        << "the track on air moves into the left deck";
    EXPECT_EQ(w->mixlevel, 0) << "the crossfader follows the deck on air";
    EXPECT_FALSE(w->eplay > 0) << "Option-Space started the preview";
    EXPECT_TRUE(w->jumpSearch.isEmpty());
}

TEST_F(WindowKeysProgram, KeysMadeWhileAUsedKeyRanActOnNothingButAreFollowed) {
    platform::HeldKeys& held = platform::HeldKeys::instance();
    focus(library);
    w->jumpSearch.clear();
    // The type-ahead forgets its text after a second without typing: the tick clock stands
    // still here, so that a slow machine's settling never takes that second.
    platform::ManualTickClock ticks(platform::ticks());
    WindowClockAt clock(1000);
    // A letter typed, whose command ends at 1000; its auto-repeat, its release and a second
    // letter made before that reach the window afterwards: they type nothing, and the
    // held-key table sees both keys go up. A letter made after it is typed.
    const auto key = [&](QEvent::Type type, int code, const char* letter, std::uint32_t at,
                         bool repeat) {
        keyFromWindowSystem(library, type, code, at, QString::fromLatin1(letter), repeat);
    };
    key(QEvent::KeyPress, Qt::Key_T, "t", 900, false);
    key(QEvent::KeyRelease, Qt::Key_T, "t", 950, true);
    key(QEvent::KeyPress, Qt::Key_T, "t", 950, true);
    key(QEvent::KeyRelease, Qt::Key_T, "t", 960, false);
    key(QEvent::KeyPress, Qt::Key_O, "o", 970, false);
    key(QEvent::KeyRelease, Qt::Key_O, "o", 980, false);
    settle();
    EXPECT_EQ(w->jumpSearch, QStringLiteral("t"));
    EXPECT_FALSE(held.isDown(Qt::Key_T));
    EXPECT_FALSE(held.isDown(Qt::Key_O));
    key(QEvent::KeyPress, Qt::Key_N, "n", 1010, false);
    key(QEvent::KeyRelease, Qt::Key_N, "n", 1020, false);
    EXPECT_EQ(w->jumpSearch, QStringLiteral("tn"));
}

TEST_F(WindowKeysProgram, TabGoesToTheSearchFieldOfTheViewInFront) {
    // The folder view in the left pane, the window itself focused by a click on its
    // background (no list). Which control the opening left focused differs with the machine's
    // pace (the search field, or the playlist, whose mark the folder view's focus keeps); the
    // click leaves none.
    ASSERT_TRUE(Menu::instance().commands().dispatch(QStringLiteral("FileRemoveFolders")));
    ASSERT_EQ(w->currentView, QStringLiteral("folders"));
    QTest::mouseClick(w->designFrame(), Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_TRUE(waitUntil([&] { return w->ksel == 0 && w->hasFocus(); }, 30000))
        << "list mark " << w->ksel << ", focus on "
        << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className()
                                        : "nothing");
    type(Qt::Key_Tab);
    ASSERT_NE(w->folderView, nullptr);
    EXPECT_TRUE(w->folderView->searchField()->hasFocus());
}

TEST_F(WindowKeysProgram, AKeyWithTheGraveAccentHeldIsUsedOnlyWhenAPadPlays) {
    zuDb& db = zuDbMod::zuData();
    db.categories(tracks[0], 0, QStringLiteral("Sound Effects"));
    db.sortDatabase(-1);
    w->addHotkey(QStringLiteral("Z"), tracks[0]);
    w->setFocus(Qt::OtherFocusReason);
    platform::HeldKeys::instance();
    QTest::keyPress(w, Qt::Key_QuoteLeft);
    const auto typed = [&](int key, const char* text) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString::fromLatin1(text));
        QCoreApplication::sendEvent(w, &press);
        return press.isAccepted();
    };
    EXPECT_TRUE(typed(Qt::Key_Z, "z")) << "the pad played, and the key was not used";
    EXPECT_FALSE(typed(Qt::Key_Q, "q")) << "no pad has the key q";
    // A function key, which types no text, plays the pad given it in the Set Key sheet.
    w->addHotkey(QString(QChar(char16_t(0xF708))), tracks[1]);
    EXPECT_TRUE(typed(Qt::Key_F5, "")) << "the pad set on F5 did not play";
    QTest::keyRelease(w, Qt::Key_QuoteLeft);
}

// With Use Keynote Shortcuts ticked and the playlist stopped, the remote's start key (F5, or
// any key typed while F5 is held) moves the cue position back two rows, also in the window's
// own path.
TEST_F(WindowKeysProgram, AKeyTypedWhileF5IsHeldIsTheRemotesStartKey) {
    Menu::instance().setChecked(QStringLiteral("PlaybackUseKeynoteShorcuts"), true);
    for (int i = 0; i < 4; ++i) w->pl_ff_click();
    const std::int64_t cued = playlist->cueOffset;
    ASSERT_GE(cued, 4);
    w->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(waitUntil([&] { return w->hasFocus(); }, 30000));
    w->ksel = 0;
    platform::HeldKeys::instance();
    QTest::keyPress(w, Qt::Key_F5);
    EXPECT_EQ(playlist->cueOffset, cued - 2);
    QTest::keyClick(w, Qt::Key_X);
    EXPECT_EQ(playlist->cueOffset, cued - 4) << "the key typed with F5 held was not the start key";
    QTest::keyRelease(w, Qt::Key_F5);
    Menu::instance().setChecked(QStringLiteral("PlaybackUseKeynoteShorcuts"), false);
}

}  // namespace
