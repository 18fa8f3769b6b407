// Shortcuts typed on the keyboard, through the toolkit's own shortcut matching: the enabling
// pass runs first, so a command enabled only by the playlist state fires, one that is not
// enabled does not, and a focused text field keeps its own editing keys.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QTest>

#include "MenuFixture.h"
#include "app/menus/AppMenuHandlers.h"
#include "support/WaitUntil.h"

namespace {

// Sends key clicks to a line edit in an active window, so that each key goes through Qt's shortcut
// matching before a handler can run. SetUp adds the handlers, attaches the menu to the window and
// waits until the window is active, because Qt matches window shortcuts against the active window.
// The transport test reads the outcome from mainWindow.calls, the editing test from a counter and
// the field's selection.
class MenuShortcut : public MenuFixture, public ::testing::Test {
  protected:
    void SetUp() override {
        ApplicationAddMenuHandlers(menu);
        menu.attachTo(&window);
        field = new QLineEdit("breakfast show");
        // The window takes ownership of the field here, so the fixture doesn't delete it.
        window.setCentralWidget(field);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(waitUntil([&] { return QApplication::activeWindow() == &window; }));
    }
    QLineEdit* field = nullptr;
};

TEST_F(MenuShortcut, TransportKeysFollowThePlaylistState) {
    struct Case {
        const char* state;
        bool started;
        int cueCount;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        // An empty list means the key must not reach a handler.
        QStringList calls;
    };
    const Case cases[] = {
        {"Start with rows queued",
         false,
         2,
         Qt::Key_BracketLeft,
         Qt::ControlModifier,
         {"playstart_click"}},
        {"Start with nothing queued", false, 0, Qt::Key_BracketLeft, Qt::ControlModifier, {}},
        {"Stop while stopped", false, 2, Qt::Key_BracketRight, Qt::ControlModifier, {}},
        {"Start-Stop while running",
         true,
         0,
         Qt::Key_G,
         Qt::ControlModifier | Qt::AltModifier,
         {"playstart_click"}},
        {"Auto On", false, 0, Qt::Key_Backslash, Qt::ControlModifier, {"autoseg_click"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        mainWindow.started = c.started;
        mainWindow.cueCount = c.cueCount;
        // Calls add up from case to case, so each starts from an empty list.
        mainWindow.calls.clear();
        QTest::keyClick(field, c.key, c.modifiers);
        EXPECT_EQ(mainWindow.calls, c.calls);
    }
}

TEST_F(MenuShortcut, TextFieldKeepsItsEditingKeys) {
    int windowSelectAll = 0;
    menu.commands().addWindowHandler(&window, "EditSelectAll", [&] { return ++windowSelectAll; });
    // The item is enabled so that its shortcut could fire. With a disabled item, a count of zero
    // would prove nothing.
    menu.commands().setWindowEnabling(&window,
                                      [this] { menu.item("EditSelectAll")->setEnabled(true); });
    field->setFocus();
    ASSERT_TRUE(waitUntil([&] { return QApplication::focusWidget() == field; }));
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(field->selectedText(), "breakfast show");
    EXPECT_EQ(windowSelectAll, 0);
}

}  // namespace
