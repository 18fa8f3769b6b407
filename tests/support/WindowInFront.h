#pragma once
// The program's main window shown and the active one, as an operator's first click makes it:
// a control of a window in the back takes no focus. The opening shows the window once the
// splash window has handed the screen over, which on a busy machine may come after a test
// began.
#include <QTest>
#include <QWidget>

#include "app/menus/Menu.h"
#include "support/WaitUntil.h"

inline bool windowInFront(QWidget* window) {
    if (!waitUntil([&] { return window->isVisible(); }, 30000)) return false;
    window->activateWindow();
    return QTest::qWaitForWindowActive(window, 30000);
}

// The menu items as the menu bar enables them when the operator opens a menu over `window`:
// the menus take the active window for the one in front, so the items are enabled once the
// window has come to the front. False when it did not come.
inline bool enableMenuItemsInFront(QWidget* window) {
    const bool inFront = windowInFront(window);
    Menu::instance().enableItems();
    return inFront;
}
