// The splash window: its status line's first text; its launch timer opens the main window
// once, and never from inside the main window's own start-up; during start-up it swallows
// input and refuses to close.
#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>

#include "core/encodedecode_state.h"
#include "platform/Seam.h"
#include "platform/TickClock.h"
#include "support/ThemedButtons.h"
#include "support/WaitUntil.h"
#include "tools/MainWindowShell.h"
#include "tools/ShellCommands.h"
#include "tools/Splash1.h"

namespace {

class CountingMainWindow : public MainWindowShellDefaults {
  public:
    void show() override {
        ++shows;
        // The opening pumps events while it runs: a launch tick then must not show again.
        encodedecode::setStartingup(true);
        Splash1::instance().launchTimer().setInterval(1);
        waitUntil([] { return false; }, 50);
        encodedecode::setStartingup(false);
    }
    int shows = 0;
};

void sendClose(QWidget& window, bool& accepted) {
    QCloseEvent close;
    QCoreApplication::sendEvent(&window, &close);
    accepted = close.isAccepted();
}

struct CountingShell final : ShellCommands {
    void ViewPDFManual() override { ++manuals; }
    void CheckForUpdates() override { ++updateChecks; }
    int manuals = 0, updateChecks = 0;
};

}  // namespace

// The status line reads "Launching..." from the splash's creation until the start-up gives it
// its first task.
TEST(SplashWindow, ItsStatusLineFirstReadsLaunching) {
    if (Splash1::existing()) GTEST_SKIP() << "the run's one splash was made by an earlier test";
    EXPECT_EQ(Splash1::instance().boottext()->text(), QStringLiteral("Launching..."));
}

TEST(SplashWindow, TheFooterButtonsAreThemedAndRunTheirCommands) {
    CountingShell shell;
    ScopedSeam<ShellCommands> installed(&shell);
    Splash1& splash = Splash1::instance();
    EXPECT_EQ(ThemedButtons::plainButtons(splash), QStringList());
    splash.Footer()->show();
    ThemedButtons::click(splash.Guide());
    EXPECT_EQ(shell.manuals, 1);
    splash.Updates()->Push();  // the application menu presses it from code
    EXPECT_EQ(shell.updateChecks, 1);
    EXPECT_FALSE(splash.Updates()->Default());
    EXPECT_FALSE(splash.Guide()->Default());
    splash.Footer()->hide();
}

TEST(SplashWindow, TheLaunchTimerShowsTheMainWindowOnce) {
    CountingMainWindow main;
    ScopedSeam<MainWindowShell> installed(&main);
    Splash1& splash = Splash1::instance();
    splash.launchTimer().setInterval(5);
    splash.launchTimer().start();
    ASSERT_TRUE(waitUntil([&] { return !splash.launchTimer().isActive(); }));
    waitUntil([] { return false; }, 50);
    EXPECT_EQ(main.shows, 1);
}

TEST(SplashWindow, ALaunchTickDuringStartUpOnlyStopsTheTimer) {
    CountingMainWindow main;
    ScopedSeam<MainWindowShell> installed(&main);
    Splash1& splash = Splash1::instance();
    encodedecode::setStartingup(true);
    splash.launchTimer().setInterval(1);
    splash.launchTimer().start();
    ASSERT_TRUE(waitUntil([&] { return !splash.launchTimer().isActive(); }));
    encodedecode::setStartingup(false);
    EXPECT_EQ(main.shows, 0);
}

TEST(SplashWindow, StartUpSwallowsInputAndCloseRequestsAfterwardsTheyHideIt) {
    platform::ManualTickClock clock(9000);
    Splash1& splash = Splash1::instance();
    splash.launchTimer().stop();
    splash.show();

    encodedecode::setStartingup(true);
    bool accepted = true;
    sendClose(splash, accepted);
    EXPECT_FALSE(accepted);
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(&splash, &escape);
    EXPECT_TRUE(splash.isVisible());
    EXPECT_TRUE(splash.FileCloseWindow());
    EXPECT_TRUE(splash.isVisible());
    encodedecode::setStartingup(false);

    // After start-up Escape hides it and stamps the time.
    QCoreApplication::sendEvent(&splash, &escape);
    EXPECT_FALSE(splash.isVisible());
    EXPECT_EQ(splash.lastSeenTicks, 9000);

    // The close box only hides it; while the program quits it closes.
    splash.show();
    sendClose(splash, accepted);
    EXPECT_FALSE(accepted);
    EXPECT_FALSE(splash.isVisible());
    encodedecode::setQuitnow(true);
    sendClose(splash, accepted);
    encodedecode::setQuitnow(false);
    EXPECT_TRUE(accepted);
}

TEST(SplashWindow, TheGuideButtonDropsTheProductNameAndTheFooterStartsHidden) {
    Splash1& splash = Splash1::instance();
    EXPECT_EQ(splash.Guide()->Caption(), QStringLiteral("User’s Guide"));
    EXPECT_EQ(splash.Updates()->Caption(), QStringLiteral("Check For Updates"));
    EXPECT_TRUE(splash.Footer()->isHidden());
    EXPECT_EQ(splash.size(), QSize(540, 300));
    EXPECT_EQ(splash.boottext()->textFormat(), Qt::PlainText);
}

TEST(SplashWindow, LosingActivationHidesItOnlyOnceTheLaunchIsOver) {
    platform::ManualTickClock clock(300);
    Splash1& splash = Splash1::instance();
    splash.launchTimer().stop();
    splash.show();
    QEvent deactivated(QEvent::ActivationChange);

    splash.launching = true;  // before the main window's start-up
    QCoreApplication::sendEvent(&splash, &deactivated);
    EXPECT_TRUE(splash.isVisible());
    EXPECT_EQ(splash.lastSeenTicks, 300);

    splash.launching = false;
    encodedecode::setStartingup(true);  // during it
    clock.advance(10);
    QCoreApplication::sendEvent(&splash, &deactivated);
    encodedecode::setStartingup(false);
    EXPECT_TRUE(splash.isVisible());
    EXPECT_EQ(splash.lastSeenTicks, 310);

    QCoreApplication::sendEvent(&splash, &deactivated);  // afterwards
    EXPECT_FALSE(splash.isVisible());
}
