// The main window's own keys on the real window: the transport keys with their modifiers,
// Tab to the search field, and the presentation remote's keys while Playback > Use Keynote
// Shortcuts is ticked (and never with a modifier held). The window's commands are recorded
// by a double of what the keys reach.
#include <gtest/gtest.h>

#include <QStringList>
#include <QTest>

#include "RecordedKeyCommands.h"
#include "app/menus/Menu.h"
#include "decks/DeckKeyWindow.h"
#include "mainwindow/form1.h"
#include "mainwindow/window/FormWindowKeys.h"
#include "platform/Seam.h"

namespace {

ZuListKey keyOf(int key, Qt::KeyboardModifiers mods = Qt::NoModifier, QString text = {}) {
    return ZuListKey{key, std::move(text), mods, false};
}

class WindowKeys : public ::testing::Test {
  protected:
    WindowKeys() { keynote(false); }
    ~WindowKeys() override { keynote(false); }
    static void keynote(bool on) {
        Menu::instance().setChecked(QStringLiteral("PlaybackUseKeynoteShorcuts"), on);
    }
    form1 window;
    FormWindowKeys& keys = FormWindowKeys::attach(window);
    RecordedKeyCommands commands;
    ScopedSeam<DeckKeyWindow> seam{&commands};
};

TEST_F(WindowKeys, TransportKeysByModifier) {
    const Qt::KeyboardModifiers ctrlAlt = Qt::ControlModifier | Qt::AltModifier;
    struct Case {
        ZuListKey key;
        const char* call;
    };
    const Case cases[] = {
        {keyOf(Qt::Key_Space, Qt::ControlModifier, " "), "segueClicked"},
        {keyOf(Qt::Key_L, ctrlAlt), "previewToggle"},
        {keyOf(Qt::Key_P, ctrlAlt), "playPauseBreak"},
        {keyOf(Qt::Key_Slash, ctrlAlt), "segueNow"},
        {keyOf(Qt::Key_Space, ctrlAlt, " "), "segueNow"},
        {keyOf(Qt::Key_Space, Qt::AltModifier, " "), "slamToNext"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        commands.calls.clear();
        EXPECT_TRUE(keys.Event_KeyDown(c.key));
        EXPECT_EQ(commands.calls, QStringList{c.call});
    }
}

TEST_F(WindowKeys, TabGoesToTheSearchFieldOnlyWithNoListFocused) {
    window.ksel = 0;
    EXPECT_TRUE(keys.Event_KeyDown(keyOf(Qt::Key_Tab)));
    EXPECT_EQ(commands.calls, QStringList{"focusSearchField"});
    commands.calls.clear();
    window.ksel = 1;
    EXPECT_TRUE(keys.Event_KeyDown(keyOf(Qt::Key_Tab)));  // used all the same
    EXPECT_TRUE(commands.calls.isEmpty());
}

TEST_F(WindowKeys, PresentationRemoteKeysOnlyWhileTheirModeIsOn) {
    const ZuListKey b = keyOf(Qt::Key_B, Qt::NoModifier, "b");
    EXPECT_FALSE(keys.KeynoteShortcuts(b));
    keynote(true);
    EXPECT_TRUE(keys.KeynoteShortcuts(b));
    EXPECT_EQ(commands.calls, QStringList{"playPauseBreak"});
    // An upper-case B is another key; a held modifier makes it no remote key at all.
    EXPECT_FALSE(keys.KeynoteShortcuts(keyOf(Qt::Key_B, Qt::ShiftModifier, "B")));
    EXPECT_FALSE(keys.KeynoteShortcuts(keyOf(Qt::Key_PageDown, Qt::ShiftModifier)));
    EXPECT_TRUE(keys.Event_KeyDown(keyOf(Qt::Key_PageDown, Qt::ShiftModifier)));
    EXPECT_FALSE(keys.KeynoteShortcuts(keyOf(Qt::Key_X, Qt::NoModifier, "x")));
}

TEST_F(WindowKeys, AKeyPressTheControlsLeaveReachesTheWindow) {
    window.setFocus();
    QTest::keyClick(&window, Qt::Key_L, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(commands.calls, QStringList{"previewToggle"});
}

}  // namespace
