// The soak's virtual clock under an event loop of its own (a thread whose dispatcher runs on
// the clock): timers fire at their virtual moments without waiting for them, a thread that
// sleeps on the clock is woken in step with them, a thread busy past the grace does not stop
// the clock, and a thread that a busy machine keeps waiting does not move it.
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QEventLoop>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <mutex>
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

// A device that renders a block every 10 ms of the clock, on a thread of its own, until the
// clock's loop is done with it.
class Device {
  public:
    explicit Device(VirtualClock& clock)
        : clock_(clock), thread_([this] {
              auto next = clock_.steadyNow();
              while (!quit_.load()) {
                  blocks_.fetch_add(1);
                  next += 10ms;
                  clock_.sleepUntil(next);
              }
          }) {
        while (blocks_.load() == 0) std::this_thread::yield();
    }
    // Its last sleep ends once nothing else waits on the clock: the loop runs a moment more.
    void stop(QEventLoop& loop) {
        quit_.store(true);
        QTimer::singleShot(1000, &loop, &QEventLoop::quit);
        loop.exec();
        thread_.join();
    }
    int blocks() const { return blocks_.load(); }

  private:
    VirtualClock& clock_;
    std::atomic<int> blocks_{0};
    std::atomic<bool> quit_{false};
    std::thread thread_;
};

void spinFor(std::chrono::milliseconds span) {
    const auto until = std::chrono::steady_clock::now() + span;
    while (std::chrono::steady_clock::now() < until) {
    }
}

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
        Device device(clock);
        QTimer timer;
        timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer, &QTimer::timeout, [&] {
            seen.emplace_back(msOf(clock), device.blocks());
            if (seen.size() == 200) loop.quit();
        });
        timer.start(35);
        loop.exec();
        timer.stop();
        device.stop(loop);
    });
    ASSERT_EQ(seen.size(), 200u);
    for (const auto& [ms, blocks] : seen) EXPECT_EQ(blocks, ms / 10 + 1) << "at " << ms << " ms";
}

// A thread busy in a loop that waits for the tick clock to move, the loop's own or a worker
// beside it: the clock goes on past the grace, at the busy pace.
TEST(SoakVirtualClock, ABusyThreadPastTheGraceDoesNotStopTheClock) {
    for (const bool onTheLoop : {true, false}) {
        std::int64_t waitedMs = 0;
        VirtualClock::Options options{.start = kStart, .busyFactor = 1000, .grace = 50ms};
        onClockThread(options, [&](VirtualClock& clock, QEventLoop& loop) {
            Device device(clock);
            auto waitASecond = [&] {
                const std::int64_t from = clock.ticks();
                while (clock.ticks() < from + 60) {
                }
                waitedMs = msOf(clock) - 100;
            };
            std::thread worker;
            QTimer::singleShot(100, &loop, [&] {
                if (onTheLoop) {
                    waitASecond();
                    loop.quit();
                } else {
                    worker = std::thread(waitASecond);
                }
            });
            if (!onTheLoop) QTimer::singleShot(2000, &loop, &QEventLoop::quit);
            loop.exec();
            if (worker.joinable()) worker.join();
            device.stop(loop);
        });
        EXPECT_GE(waitedMs, 1000) << (onTheLoop ? "the loop's thread" : "a worker");
    }
}

// The loop's thread at work while another process keeps its processor (a busy machine): it
// takes almost no processor time, so however long it runs in real time the clock stands
// still, and the device asleep on it renders no block meanwhile.
TEST(SoakVirtualClock, AThreadKeptFromItsProcessorHoldsTheClock) {
    std::int64_t moved = -1;
    int blocksMoved = -1;
    // The other process runs at this process's nice: above 10, even the idle class leaves
    // this thread a large share of the processor beside it.
    errno = 0;
    const int nice = getpriority(PRIO_PROCESS, 0);
    if (errno == 0 && nice > 10) GTEST_SKIP() << "run at nice " << nice << ", above 10";
    bool sharing = false;  // this thread and the other process share one processor
    VirtualClock::Options options{.start = kStart, .busyFactor = 1000, .grace = 50ms};
    onClockThread(options, [&](VirtualClock& clock, QEventLoop& loop) {
        Device device(clock);
        QTimer::singleShot(100, &loop, [&] {
            // The other process is made on this thread's processor, before it gives way.
            cpu_set_t one;
            CPU_ZERO(&one);
            CPU_SET(sched_getcpu(), &one);
            if (sched_setaffinity(0, sizeof one, &one) != 0) return loop.quit();
            const pid_t hog = fork();
            if (hog < 0) return loop.quit();
            if (hog == 0) {
                prctl(PR_SET_PDEATHSIG, SIGKILL);
                for (;;) {
                }
            }
            sharing = true;
            // The idle class, not only the weakest nice: a test run under nice keeps the
            // other process at its own nice, and nice 19 against nice 10 still leaves this
            // thread an eighth of the processor.
            const sched_param idle{};
            if (sched_setscheduler(static_cast<pid_t>(syscall(SYS_gettid)), SCHED_IDLE, &idle) != 0)
                setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), 19);
            const std::int64_t before = clock.elapsedNs();
            const int blocksBefore = device.blocks();
            spinFor(500ms);
            moved = clock.elapsedNs() - before;
            blocksMoved = device.blocks() - blocksBefore;
            kill(hog, SIGKILL);
            waitpid(hog, nullptr, 0);
            loop.quit();
        });
        loop.exec();
        device.stop(loop);
    });
    if (!sharing) GTEST_SKIP() << "a thread cannot be kept to one processor here";
    EXPECT_EQ(moved, 0);
    EXPECT_EQ(blocksMoved, 0);
}

// The loop's thread waiting in the kernel for a long-lived worker's job: the clock waits with
// it, however long the worker takes on a busy machine.
TEST(SoakVirtualClock, AThreadWaitingForAWorkerHoldsTheClock) {
    std::int64_t moved = -1;
    onClockThread({kStart}, [&](VirtualClock& clock, QEventLoop& loop) {
        Device device(clock);
        std::mutex mutex;
        std::condition_variable changed;
        int jobs = 0, done = 0;
        std::thread worker([&] {
            for (int job = 1; job <= 2; ++job) {
                std::unique_lock lock(mutex);
                changed.wait(lock, [&] { return jobs >= job; });
                lock.unlock();
                spinFor(200ms);
                lock.lock();
                done = job;
                changed.notify_all();
            }
        });
        auto runJob = [&](int job) {
            std::unique_lock lock(mutex);
            jobs = job;
            changed.notify_all();
            changed.wait(lock, [&] { return done >= job; });
        };
        QTimer::singleShot(100, &loop, [&] {
            runJob(1);
            const std::int64_t before = clock.elapsedNs();
            runJob(2);
            moved = clock.elapsedNs() - before;
            loop.quit();
        });
        loop.exec();
        worker.join();
        device.stop(loop);
    });
    EXPECT_EQ(moved, 0);
}

// A thread the loop's thread starts (a file's loader) holds the clock from its start: it
// ends at the moment it was started, however long it works in real time.
TEST(SoakVirtualClock, AThreadStartedByTheLoopHoldsTheClockFromItsStart) {
    std::int64_t startedAt = -1;
    std::atomic<std::int64_t> endedAt{-1};
    onClockThread({kStart}, [&](VirtualClock& clock, QEventLoop& loop) {
        Device device(clock);
        std::thread loader;
        QTimer::singleShot(100, &loop, [&] {
            startedAt = clock.elapsedNs();
            loader = std::thread([&] {
                spinFor(100ms);
                endedAt.store(clock.elapsedNs());
            });
        });
        QTimer::singleShot(200, &loop, &QEventLoop::quit);
        loop.exec();
        loader.join();
        device.stop(loop);
    });
    EXPECT_EQ(endedAt.load(), startedAt);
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

// A player's release cuts its decoder's sleep on the clock: the decoder wakes at once, with
// time standing where it was (the main thread, running, holds it), and the join returns.
TEST(SoakVirtualClock, ACutWakesASleeperWithTimeStandingStill) {
    onClockThread({kStart}, [&](VirtualClock& clock, QEventLoop&) {
        platform::SleepCut cut;
        std::atomic<bool> asleep{false};
        std::thread decoder([&] {
            asleep.store(true);
            clock.sleepUntil(clock.steadyNow() + 1h, cut);
        });
        while (!asleep.load()) std::this_thread::yield();
        const std::int64_t before = clock.elapsedNs();
        cut.cut();
        decoder.join();
        EXPECT_EQ(clock.elapsedNs(), before);
        clock.sleepUntil(clock.steadyNow() + 1h, cut);  // cut already: returns at once
        EXPECT_EQ(clock.elapsedNs(), before);
    });
}

// The main thread asleep in a read (a slow file's, here a pipe's that another thread fills
// after a while) waits for the disk: the clock stands still, while it went on for a join.
TEST(SoakVirtualClock, AMainThreadAsleepInAReadHoldsTheClock) {
    onClockThread({kStart}, [&](VirtualClock& clock, QEventLoop&) {
        std::atomic<bool> quit{false};
        std::thread decoder([&] {
            while (!quit.load()) clock.sleepUntil(clock.steadyNow() + 20ms);
        });
        int pipe[2];
        ASSERT_EQ(::pipe(pipe), 0);
        std::thread writer([&] {
            std::this_thread::sleep_for(200ms);
            const char byte = 1;
            EXPECT_EQ(::write(pipe[1], &byte, 1), 1);
        });
        const std::int64_t before = clock.elapsedNs();
        char byte = 0;
        EXPECT_EQ(::read(pipe[0], &byte, 1), 1);
        EXPECT_EQ(clock.elapsedNs(), before) << "the clock went on while the main thread read";
        writer.join();
        ::close(pipe[0]);
        ::close(pipe[1]);
        quit.store(true);
        decoder.join();
    });
}

}  // namespace
