// The main window object: its window settings, the shared state's defaults, the one instance
// behind the accessor and nothing after it closed.
#include <gtest/gtest.h>

#include "controls/Timer.h"
#include "core/encodedecode_state.h"
#include "library/seams/HotkeyTable.h"
#include "library/seams/LibraryWindowUi.h"
#include "library/zuDb.h"
#include "mainwindow/LibraryWindowServices.h"
#include "mainwindow/form1.h"
#include "support/WaitUntil.h"

namespace {

TEST(MainWindowObjectTest, WindowSettingsAndSizeLimits) {
    form1 window;
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Kelvara"));
    EXPECT_EQ(window.designFrame()->size(), QSize(800, 580));
    EXPECT_EQ(window.designFrame()->minimumSize(), QSize(800, 580));
    EXPECT_EQ(window.designFrame()->maximumSize(), QSize(8000, 8000));
    EXPECT_EQ(window.designFrame()->palette().color(QPalette::Window), QColor(Qt::black));
    window.show();
    window.resize(400, 300);
    ASSERT_TRUE(waitUntil([&] { return window.designFrame()->isVisible(); }));
    EXPECT_GE(window.designFrame()->width(), 800);
    EXPECT_GE(window.designFrame()->height(), 580);
}

TEST(MainWindowObjectTest, SharedStateStartsAtItsDefaults) {
    form1 window;
    EXPECT_EQ(window.masterLimit, 300);
    EXPECT_EQ(window.noteRequestTextSize, 13);
    EXPECT_FALSE(window.CatBrowserMutliSelMatchAll);
    for (const auto* perPlayer :
         {&window.cuevol, &window.outvol, &window.outvolset, &window.fadeInDuration,
          &window.fadeinmark, &window.fademark, &window.fadenow})
        EXPECT_EQ(*perPlayer, (std::array<int, 5>{}));
    EXPECT_EQ(window.outpitch, (std::array<double, 5>{}));
    EXPECT_EQ(window.autoGainLev, (std::array<double, 2>{}));
    EXPECT_TRUE(window.cueNextPostAction.isEmpty());
    EXPECT_TRUE(window.DropFolderItemsList.isEmpty());
    EXPECT_TRUE(window.requests().empty());
    EXPECT_EQ(window.ControllerLeft, nullptr);
    EXPECT_EQ(window.mixerWin, nullptr);
    EXPECT_EQ(window.CatBrowser, nullptr);
}

TEST(MainWindowObjectTest, TheAccessorGivesTheLiveWindowAndNothingOnceItClosed) {
    form1 window;
    EXPECT_EQ(form1::instance(), &window);
    EXPECT_EQ(form1::instance(), &window);  // a second call builds nothing
    window.show();
    window.mainLoopTimer2()->setMode(Timer::Multiple);
    window.nodialogs = true;
    window.quitApplication = [](int) {};
    ASSERT_TRUE(window.close());
    encodedecode::setQuitnow(false);
    EXPECT_EQ(form1::instance(), nullptr);
    // Nothing fires into the closed window any more.
    EXPECT_EQ(window.mainLoopTimer2()->mode(), Timer::Off);
    EXPECT_EQ(window.CueNextDelay()->mode(), Timer::Off);
}

TEST(MainWindowObjectTest, TheLibraryLeavesAClosedWindowAlone) {
    form1 window;
    const std::unique_ptr<zuDb> library = LibraryWindowServices::makeLibrary(&window);
    HotkeyTable& table = Seam<HotkeyTable>::get();
    table.addHotkey(QStringLiteral("F1"), 7);
    EXPECT_EQ(window.hotkeys().size(), 1);
    window.show();
    window.nodialogs = true;
    window.quitApplication = [](int) {};
    ASSERT_TRUE(window.close());
    encodedecode::setQuitnow(false);
    table.addHotkey(QStringLiteral("F2"), 8);
    table.clearHotkeys();
    Seam<LibraryWindowUi>::get().mainloop();
    EXPECT_EQ(window.hotkeys().size(), 1);
    EXPECT_TRUE(table.hotkeys().isEmpty());
}

}  // namespace
