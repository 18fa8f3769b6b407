// The soak's virtual clock under an event loop of its own (a thread whose dispatcher runs on
// the clock): timers fire at their virtual moments without waiting for them, a thread that
// sleeps on the clock is woken in step with them, and a thread busy past the grace does not
// stop the clock.
#include <gtest/gtest.h>

#include <QEventLoop>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <thread>
#include <vector>

#include "support/soak/VirtualClock.h"
#include "support/soak/VirtualTimeDispatcher.h"

namespace {

using soak::VirtualClock;
using namespace std::chrono_literals;

const QDateTime kStart(QDate(2031, 1, 6), QTime(23, 0));

// Runs `body` on a thread of its own whose event loop runs on a new clock.
void onClockThread(VirtualClock::Options options,
                   const std::function<void(VirtualClock&, QEventLoop&)>& body) {
    VirtualClock* clock = nullptr;
    std::thread thread([&] {
        clock = new VirtualClock(options);
        QThread::currentThread()->setEventDispatcher(new soak::VirtualTimeDispatcher(*clock));
        QEventLoop loop;
        body(*clock, loop);
    });
    thread.join();
    delete clock;  // after the thread's dispatcher went with it
}

std::int64_t msOf(const VirtualClock& clock) { return clock.elapsedNs() / 1'000'000; }

TEST(SoakVirtualClock, TimersFireAtTheirVirtualMomentsAndTheDateFollows) {
    std::vector<std::int64_t> fired;
    QDateTime dateAtEnd;
    std::int64_t ticksAtEnd = 0;
    onClockThread({kStart}, [&](VirtualClock& clock, QEventLoop& loop) {
        QTimer repeating;
        repeating.setTimerType(Qt::PreciseTimer);
        QObject::connect(&repeating, &QTimer::timeout, [&] { fired.push_back(msOf(clock)); });
        repeating.start(35);
        // Two hours later, past midnight.
        QTimer::singleShot(2 * 3600 * 1000, Qt::PreciseTimer, &loop, [&] {
            repeating.stop();
            dateAtEnd = clock.now();
            ticksAtEnd = clock.ticks();
            loop.quit();
        });
        loop.exec();
    });
    ASSERT_GE(fired.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_EQ(fired[i], static_cast<std::int64_t>(35 * (i + 1)));
    EXPECT_EQ(fired.size(), static_cast<std::size_t>(2 * 3600 * 1000 / 35));
    EXPECT_EQ(dateAtEnd, kStart.addSecs(2 * 3600));
    EXPECT_EQ(ticksAtEnd, VirtualClock::kTickBase + 2 * 3600 * 60);
}

// A device that renders a block every 10 ms of the clock: each 35 ms timer of the loop sees
// every block due by then rendered, and none after it.
TEST(SoakVirtualClock, ASleepingThreadIsWokenInStepWithTheLoop) {
    std::vector<std::pair<std::int64_t, int>> seen;  // (ms, blocks rendered) at each timer
    onClockThread({kStart}, [&](VirtualClock& clock, QEventLoop& loop) {
        std::atomic<int> blocks{0};
        std::atomic<bool> quit{false};
        std::thread device([&] {
            auto next = clock.steadyNow();
            while (!quit.load()) {
                blocks.fetch_add(1);
                next += 10ms;
                clock.sleepUntil(next);
            }
        });
        while (blocks.load() == 0) std::this_thread::yield();
        QTimer timer;
        timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer, &QTimer::timeout, [&] {
            seen.emplace_back(msOf(clock), blocks.load());
            if (seen.size() == 200) {
                quit.store(true);
                loop.quit();
            }
        });
        timer.start(35);
        loop.exec();
        timer.stop();
        // The device's last sleep ends once nothing else waits on the clock.
        QTimer::singleShot(1000, &loop, &QEventLoop::quit);
        loop.exec();
        device.join();
    });
    ASSERT_EQ(seen.size(), 200u);
    for (const auto& [ms, blocks] : seen) EXPECT_EQ(blocks, ms / 10 + 1) << "at " << ms << " ms";
}

// The loop's thread busy in a loop that waits for the tick clock to move: the clock goes on
// past the grace, at the busy pace.
TEST(SoakVirtualClock, ABusyThreadPastTheGraceDoesNotStopTheClock) {
    std::int64_t waitedMs = 0;
    VirtualClock::Options options{.start = kStart, .busyFactor = 1000, .grace = 50ms};
    onClockThread(options, [&](VirtualClock& clock, QEventLoop& loop) {
        std::atomic<bool> quit{false};
        std::thread device([&] {
            auto next = clock.steadyNow();
            while (!quit.load()) {
                next += 10ms;
                clock.sleepUntil(next);
            }
        });
        QTimer::singleShot(100, &loop, [&] {
            const std::int64_t from = clock.ticks();
            while (clock.ticks() < from + 60) std::this_thread::sleep_for(1ms);
            waitedMs = msOf(clock) - 100;
            quit.store(true);
            loop.quit();
        });
        loop.exec();
        QTimer::singleShot(1000, &loop, &QEventLoop::quit);
        loop.exec();
        device.join();
    });
    EXPECT_GE(waitedMs, 1000);
}

// The soak's hourly save stands the clock still, and the program's main loop, which the save
// keeps running, may end a decoder that sleeps on the clock and join it: the join returns.
TEST(SoakVirtualClock, AJoinOnASleepingThreadWhileStandingStillReturns) {
    bool joined = false;
    onClockThread({kStart}, [&](VirtualClock& clock, QEventLoop&) {
        std::atomic<bool> quit{false};
        std::atomic<bool> asleep{false};
        std::thread decoder([&] {
            while (!quit.load()) {
                asleep.store(true);
                clock.sleepUntil(clock.steadyNow() + 20ms);
            }
        });
        while (!asleep.load()) std::this_thread::yield();
        clock.standStillWhile([&] {
            quit.store(true);
            decoder.join();
            joined = true;
        });
    });
    EXPECT_TRUE(joined);
}

// The main thread asleep in the kernel (here a plain sleep, as a disk wait would be) while a
// decoder sleeps on the clock in its 20 ms steps: the clock goes on, no faster than real time
// (a step each look of the keeper would move the air twenty times faster than the wait).
TEST(SoakVirtualClock, AMainThreadAsleepInTheKernelCostsItsRealTime) {
    onClockThread({kStart}, [&](VirtualClock& clock, QEventLoop&) {
        std::atomic<bool> quit{false};
        std::thread decoder([&] {
            while (!quit.load()) clock.sleepUntil(clock.steadyNow() + 20ms);
        });
        const std::int64_t virtualBefore = clock.elapsedNs();
        const auto realBefore = std::chrono::steady_clock::now();
        std::this_thread::sleep_for(200ms);
        const auto real = std::chrono::steady_clock::now() - realBefore;
        const std::int64_t moved = clock.elapsedNs() - virtualBefore;
        quit.store(true);
        decoder.join();
        EXPECT_GT(moved, 0) << "the clock stood still for the blocked main thread";
        EXPECT_LE(moved, std::chrono::duration_cast<std::chrono::nanoseconds>(real + 20ms).count());
    });
}

}  // namespace
