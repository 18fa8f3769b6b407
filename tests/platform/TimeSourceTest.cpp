// The installed time source is the program's clock: the date and time it gives is what the
// program reads, and the null device renders its blocks as its steady clock moves, not as
// real time passes.
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>

#include "platform/TimeSource.h"
#include "platform/audio/NullAudioBackend.h"
#include "support/WaitUntil.h"

namespace {

// A clock moved by the test: sleepers wake when it reaches their moment.
class HandClock final : public platform::TimeSource {
  public:
    Steady steadyNow() override {
        std::lock_guard lock(mutex_);
        return base_ + offset_;
    }
    void sleepUntil(Steady until) override {
        std::unique_lock lock(mutex_);
        moved_.wait(lock, [&] { return base_ + offset_ >= until || quit_; });
    }
    QDateTime now() override { return QDateTime(QDate(2031, 1, 6), QTime(23, 59, 30)); }

    void advance(std::chrono::nanoseconds by) {
        std::lock_guard lock(mutex_);
        offset_ += by;
        moved_.notify_all();
    }
    void release() {
        std::lock_guard lock(mutex_);
        quit_ = true;
        moved_.notify_all();
    }

  private:
    std::mutex mutex_;
    std::condition_variable moved_;
    const Steady base_ = std::chrono::steady_clock::now();
    std::chrono::nanoseconds offset_{0};
    bool quit_ = false;
};

TEST(TimeSource, TheInstalledSourceGivesTheDateAndPacesTheNullDevice) {
    HandClock clock;
    ScopedSeam<platform::TimeSource> installed(&clock);
    EXPECT_EQ(platform::currentDateTime(), clock.now());
    EXPECT_EQ(platform::currentDate(), QDate(2031, 1, 6));

    constexpr int kBlock = 480;  // 10 ms at 48 kHz
    NullAudioBackend device({AudioDeviceInfo{1, QStringLiteral("Null Output"), 2}}, kBlock);
    std::atomic<int> blocks{0};
    auto stream = device.openOutput(1, 2, 48000, [&](float*, int, int) { blocks.fetch_add(1); });
    ASSERT_NE(stream, nullptr);
    // The first block goes out at once; the next waits for the clock, however long.
    ASSERT_TRUE(waitUntil([&] { return blocks.load() >= 1; }));
    waitUntil([] { return false; }, 100);
    EXPECT_EQ(blocks.load(), 1);
    clock.advance(std::chrono::milliseconds(50));
    EXPECT_TRUE(waitUntil([&] { return blocks.load() >= 6; }));
    waitUntil([] { return false; }, 50);
    EXPECT_EQ(blocks.load(), 6);
    clock.release();
    stream.reset();
}

// A stream that outlives the clock installed at its start (a test's, or the default one at
// the process's exit) goes on by the system's clock and never reaches the clock that went.
TEST(TimeSource, TheNullDeviceGoesOnByTheSystemClockOnceItsSourceIsTakenAway) {
    auto clock = std::make_unique<HandClock>();
    auto installed = std::make_unique<ScopedSeam<platform::TimeSource>>(clock.get());
    constexpr int kBlock = 480;
    NullAudioBackend device({AudioDeviceInfo{1, QStringLiteral("Null Output"), 2}}, kBlock);
    std::atomic<int> blocks{0};
    auto stream = device.openOutput(1, 2, 48000, [&](float*, int, int) { blocks.fetch_add(1); });
    ASSERT_NE(stream, nullptr);
    ASSERT_TRUE(waitUntil([&] { return blocks.load() >= 1; }));
    installed.reset();
    clock->release();  // wakes the stream from the hand clock's wait
    const int before = blocks.load();
    EXPECT_TRUE(waitUntil([&] { return blocks.load() >= before + 5; }));
    clock.reset();
    const int after = blocks.load();
    EXPECT_TRUE(waitUntil([&] { return blocks.load() >= after + 5; }));
    stream.reset();
}

}  // namespace
