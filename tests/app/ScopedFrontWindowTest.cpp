// The front window a test names for the menus: a window deleted while it is named leaves no
// window in front, and the application's active window is in front again once the test's
// scope ends, so nothing of one test's windows is left for the next test in the process.
#include <gtest/gtest.h>

#include <QWidget>

#include "app/menus/MenuCommands.h"
#include "support/ScopedFrontWindow.h"
#include "support/WindowInFront.h"

namespace {

TEST(ScopedFrontWindow, ANamedWindowDeletedIsNotInFrontAndTheActiveWindowComesBack) {
    MenuCommands commands;
    QWidget active;
    active.show();
    ASSERT_TRUE(windowInFront(&active));
    ASSERT_EQ(commands.frontWindow(), &active);
    {
        auto* named = new QWidget;
        const ScopedFrontWindow front(named, commands);
        EXPECT_EQ(commands.frontWindow(), named);
        delete named;
        EXPECT_EQ(commands.frontWindow(), nullptr);
    }
    EXPECT_EQ(commands.frontWindow(), &active);
}

}  // namespace
