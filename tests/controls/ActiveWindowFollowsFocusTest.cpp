// A window hidden while it has the keyboard and shown again before the window system moved
// the keyboard elsewhere is the active window again: the menus' commands reach it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>
#include <QWindow>

#include "app/menus/MenuCommands.h"
#include "controls/ActiveWindowFollowsFocus.h"
#include "support/WaitUntil.h"
#include "support/WindowInFront.h"

namespace {

TEST(ActiveWindowFollowsFocus, AWindowShownAgainWhileStillTheFocusWindowIsTheActiveOne) {
    activewindow::install();
    QWidget main;
    main.show();
    ASSERT_TRUE(windowInFront(&main));
    QWidget log(&main, Qt::Window);
    log.show();
    log.activateWindow();
    ASSERT_TRUE(waitUntil([&] {
        return QApplication::activeWindow() == &log &&
               QGuiApplication::focusWindow() == log.windowHandle();
    }));

    log.hide();
    // What the toolkit holds between the two: no active window, the hidden one still the
    // focus window.
    ASSERT_EQ(QApplication::activeWindow(), nullptr);
    ASSERT_EQ(QGuiApplication::focusWindow(), log.windowHandle());
    log.show();

    EXPECT_TRUE(waitUntil([&] { return log.isActiveWindow(); }));
    EXPECT_EQ(QApplication::activeWindow(), &log);
    EXPECT_EQ(MenuCommands().frontWindow(), &log);
}

}  // namespace
