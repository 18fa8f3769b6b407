#pragma once
// The menus take the window a test names for the window in front until the guard ends, and
// the application's active window again after it, however the test leaves (an ASSERT's early
// return included). The menu bar is one for the whole test process and outlives each test's
// windows, so the window is held by a QPointer: a window deleted meanwhile leaves no window
// in front, never freed memory for a later test to read.
#include <QApplication>
#include <QPointer>
#include <QWidget>

#include "app/menus/Menu.h"

class ScopedFrontWindow {
  public:
    // `window` in front only while no window of the application is active.
    struct WhileNoneIsActive {};

    explicit ScopedFrontWindow(QWidget* window,
                               MenuCommands& commands = Menu::instance().commands())
        : commands_(commands) {
        set(window);
    }
    ScopedFrontWindow(QWidget* window, WhileNoneIsActive,
                      MenuCommands& commands = Menu::instance().commands())
        : commands_(commands) {
        commands_.setFrontWindowForTesting([held = QPointer<QWidget>(window)]() -> QWidget* {
            QWidget* active = QApplication::activeWindow();
            return active ? active : held.data();
        });
    }
    ~ScopedFrontWindow() { commands_.resetFrontWindowForTesting(); }
    ScopedFrontWindow(const ScopedFrontWindow&) = delete;
    ScopedFrontWindow& operator=(const ScopedFrontWindow&) = delete;

    // Another window in front for the rest of the scope.
    void set(QWidget* window) {
        commands_.setFrontWindowForTesting(
            [held = QPointer<QWidget>(window)]() -> QWidget* { return held.data(); });
    }

  private:
    MenuCommands& commands_;
};
