// Fades: a window already in the asked state is left alone; during start-up the main window
// fades in a tick loop that holds the caller and ends hidden or shown with full opacity;
// otherwise a hide takes the window away at once.
#include <gtest/gtest.h>

#include <QWidget>
#include <atomic>

#include "core/encodedecode_state.h"
#include "platform/Seam.h"
#include "platform/TickClock.h"
#include "tools/MainWindowShell.h"
#include "tools/WindowEffects.h"

namespace {

class FakeMainWindow : public MainWindowShellDefaults {
  public:
    QWidget* window() override { return &widget; }
    QWidget widget;
};

// A tick clock that moves one tick each time it is read.
class SteppingClock {
  public:
    explicit SteppingClock(std::int64_t start) : now_(start) {
        platform::setTickSourceForTesting([this] { return now_.fetch_add(1); });
    }
    ~SteppingClock() { platform::setTickSourceForTesting(nullptr); }
    std::int64_t now() const { return now_.load(); }

  private:
    std::atomic<std::int64_t> now_;
};

}  // namespace

TEST(WindowEffects, AWindowAlreadyInTheAskedStateIsLeftAlone) {
    QWidget window;
    window.setWindowOpacity(0.5);
    encodedecode::fadeMe(&window, true, -1);  // hidden already
    EXPECT_FALSE(window.isVisible());
    EXPECT_NEAR(window.windowOpacity(), 0.5, 0.01);
    window.show();
    encodedecode::fadeMe(&window, false, -1);
    EXPECT_NEAR(window.windowOpacity(), 0.5, 0.01);
}

TEST(WindowEffects, TheMainWindowFadesInATickLoopDuringStartUp) {
    FakeMainWindow main;
    ScopedSeam<MainWindowShell> installed(&main);
    encodedecode::setStartingup(true);
    struct Case {
        bool hide;
        double duration;
        std::int64_t minTicks;  // the loop ran at least this long
    };
    const Case cases[] = {
        {false, -1, 11}, {true, -1, 7}, {false, 20, 20}, {true, 0, 0}, {false, 0, 0}};
    for (const Case& c : cases) {
        main.widget.setVisible(c.hide);
        SteppingClock clock(100);
        encodedecode::fadeMe(&main.widget, c.hide, c.duration);
        EXPECT_EQ(main.widget.isVisible(), !c.hide) << c.hide << " " << c.duration;
        EXPECT_DOUBLE_EQ(main.widget.windowOpacity(), 1.0);
        EXPECT_GE(clock.now() - 100, c.minTicks);
        EXPECT_LE(clock.now() - 100, c.minTicks + 3);
    }
    encodedecode::setStartingup(false);
}

TEST(WindowEffects, OutsideStartUpAHideIsImmediateAndLeavesTheWindowOpaque) {
    FakeMainWindow main;
    ScopedSeam<MainWindowShell> installed(&main);
    main.widget.show();
    encodedecode::fadeMe(&main.widget, true, -1);
    EXPECT_FALSE(main.widget.isVisible());
    EXPECT_DOUBLE_EQ(main.widget.windowOpacity(), 1.0);
    encodedecode::fadeMe(&main.widget, false, 20);
    EXPECT_TRUE(main.widget.isVisible());
}

TEST(WindowEffects, AnAlertPanelIsShownAndHiddenAtOnce) {
    QWidget panel;
    encodedecode::markAlertPanel(&panel);
    panel.setWindowOpacity(0.75);
    encodedecode::fadeMe(&panel, false, -1);
    EXPECT_TRUE(panel.isVisible());
    EXPECT_NEAR(panel.windowOpacity(), 0.75, 0.01);
    encodedecode::fadeMe(&panel, true, -1);
    EXPECT_FALSE(panel.isVisible());
}
