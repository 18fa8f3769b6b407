// Timer modes: a burst of restarts of a timer that is off gives one firing, a single timer
// turns itself off after firing, a multiple one goes on, and mode 0 stops it.
#include <gtest/gtest.h>

#include "controls/Timer.h"
#include "support/WaitUntil.h"

namespace {

struct Counted {
    Timer timer;
    int fired = 0;
    explicit Counted(int period) {
        timer.setPeriod(period);
        QObject::connect(&timer, &Timer::Action, [this] { ++fired; });
    }
};

TEST(TimerTest, RestartsOfATimerThatIsOffGiveOneFiring) {
    Counted drops(20);
    drops.timer.Reset();
    drops.timer.Reset();
    drops.timer.Reset();
    ASSERT_TRUE(waitUntil([&] { return drops.fired >= 1; }));
    EXPECT_EQ(drops.timer.mode(), Timer::Off);
    // The timer shows no sign of a firing still due: five of its periods pass here.
    waitUntil([] { return false; }, 100);
    EXPECT_EQ(drops.fired, 1);
}

TEST(TimerTest, AMultipleTimerGoesOnUntilSwitchedOff) {
    Counted ticks(5);
    ticks.timer.setMode(Timer::Multiple);
    ASSERT_TRUE(waitUntil([&] { return ticks.fired >= 3; }));
    EXPECT_EQ(ticks.timer.mode(), Timer::Multiple);
    ticks.timer.setMode(Timer::Off);
    const int stopped = ticks.fired;
    waitUntil([] { return false; }, 50);  // ten periods, with no sign of a firing still due
    EXPECT_EQ(ticks.fired, stopped);
}

TEST(TimerTest, AnActionMayArmItsSingleTimerAgain) {
    Counted again(5);
    QObject::connect(&again.timer, &Timer::Action, [&] {
        if (again.fired < 2) again.timer.setMode(Timer::Single);
    });
    again.timer.setMode(Timer::Single);
    ASSERT_TRUE(waitUntil([&] { return again.fired == 2 && again.timer.mode() == Timer::Off; }));
}

}  // namespace
