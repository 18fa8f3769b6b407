// The installed time source is the program's clock: the date and time it gives is what the
// program reads, and the null device renders its blocks as its steady clock moves, not as
// real time passes; a sleep on it can be cut short, and a player's release cuts its
// decoder's.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/AudioTestWav.h"
#include "platform/TimeSource.h"
#include "platform/audio/AudioFilePlayer.h"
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
        ++asleep_;
        moved_.wait(lock, [&] { return base_ + offset_ >= until || quit_; });
        --asleep_;
    }
    // Threads asleep until a moment the clock has not reached.
    int asleep() {
        std::lock_guard lock(mutex_);
        return asleep_;
    }
    void sleepUntil(Steady until, platform::SleepCut& cut) override {
        cut.setWakeForTesting([this] {
            std::lock_guard lock(mutex_);
            moved_.notify_all();
        });
        std::unique_lock lock(mutex_);
        ++sleepers_;
        moved_.wait(lock, [&] { return base_ + offset_ >= until || quit_ || cut.isCut(); });
        --sleepers_;
    }
    int sleepers() {
        std::lock_guard lock(mutex_);
        return sleepers_;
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
    int sleepers_ = 0;  // in a sleep that a cut ends
    int asleep_ = 0;    // in a sleep that only the clock ends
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
    // The first block goes out at once; the next waits for the clock, however long: the
    // device's thread is asleep on it with no second block given.
    ASSERT_TRUE(waitUntil([&] { return blocks.load() >= 1 && clock.asleep() == 1; }, 30000));
    EXPECT_EQ(blocks.load(), 1);
    clock.advance(std::chrono::milliseconds(50));
    EXPECT_TRUE(waitUntil([&] { return blocks.load() >= 6 && clock.asleep() == 1; }, 30000));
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

// The system's clock: a cut ends a sleep of an hour, and a sleep after the cut returns at once.
TEST(TimeSource, ACutEndsTheSleepOnTheSystemClock) {
    platform::SleepCut cut;
    std::atomic<bool> woke{false};
    std::thread sleeper([&] {
        platform::sleepForMs(3'600'000, cut);
        woke.store(true);
    });
    waitUntil([] { return false; }, 50);
    EXPECT_FALSE(woke.load());
    cut.cut();
    sleeper.join();
    EXPECT_TRUE(woke.load());
    platform::sleepForMs(3'600'000, cut);  // cut already: no wait
}

// A loaded player's decoder fills its ring and sleeps on the clock, which here never moves:
// releasing the player ends that sleep rather than waiting it out (the release is the main
// thread's, at each re-cue and segue).
TEST(TimeSource, ReleasingAPlayerEndsItsDecodersSleep) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("tone.wav"));
    ASSERT_TRUE(audiotest::writeFloatWav(file, 48000, 2, 48000 * 6,
                                         [](std::int64_t, int) { return 0.1f; }));
    HandClock clock;
    ScopedSeam<platform::TimeSource> installed(&clock);
    auto player = std::make_unique<AudioFilePlayer>();
    ASSERT_TRUE(player->loadFile(file, 2));
    ASSERT_TRUE(waitUntil([&] { return clock.sleepers() > 0; }))
        << "the decoder never slept with its ring full";
    player.reset();  // waits for the decoder's thread to end
    EXPECT_EQ(clock.sleepers(), 0);
    clock.release();
}

}  // namespace
