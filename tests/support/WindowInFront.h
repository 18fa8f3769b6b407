#pragma once
// The program's main window shown and the active one, as an operator's first click makes it:
// a control of a window in the back takes no focus. The opening shows the window once the
// splash window has handed the screen over, which on a busy machine may come after a test
// began.
#include <QTest>
#include <QWidget>

#include "support/WaitUntil.h"

inline bool windowInFront(QWidget* window) {
    if (!waitUntil([&] { return window->isVisible(); }, 15000)) return false;
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
}
