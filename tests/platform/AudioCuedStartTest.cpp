// A player cued at a point starts on the device's next block: while it stands cued its device
// takes the seek and the decoder fills the ring from the cue point. The device here is pulled
// by hand.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>

#include "platform/AudioTestWav.h"
#include "platform/HandPulledBackend.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/AudioFilePlayer.h"
#include "platform/audio/NullAudioBackend.h"

namespace {

constexpr int kBlock = HandPulledBackend::kBlock;

class AudioCuedStartTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto backend = std::make_unique<HandPulledBackend>();
        device = backend.get();
        AudioEngine::instance().setBackend(std::move(backend));
        ASSERT_TRUE(audiotest::writeRamp(dir.filePath("r.wav"), 3.0));
    }
    void TearDown() override {
        player.reset();
        AudioEngine::instance().setBackend(std::make_unique<NullAudioBackend>());
    }

    QTemporaryDir dir;
    HandPulledBackend* device = nullptr;
    std::unique_ptr<AudioFilePlayer> player = std::make_unique<AudioFilePlayer>();
};

TEST_F(AudioCuedStartTest, ACuedPlayerStartsAtItsCuePointOnTheNextBlock) {
    ASSERT_TRUE(player->loadFile(dir.filePath("r.wav"), 2));
    player->setCurrentTime(1.0);  // cued and paused
    ASSERT_TRUE(device->streamOpen()) << "a cued player waits on its device";
    // The device runs on while the deck stands cued: the seek is taken, the ring refills.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (
        (player->seekPending() || player->bufferedFrames() < AudioFilePlayer::kStartAheadFrames) &&
        std::chrono::steady_clock::now() < until) {
        const std::vector<float> quiet = device->pull();
        ASSERT_EQ(quiet[0], 0.0f);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_FALSE(player->seekPending());
    player->play();
    const std::vector<float> first = device->pull();
    EXPECT_EQ(audiotest::frameOf(first[0]), 48000);
    EXPECT_EQ(audiotest::frameOf(first[2 * (kBlock - 1)]), 48000 + kBlock - 1);
    EXPECT_NEAR(player->currentTime(), 1.0 + double(kBlock) / 48000, 1e-9);
}

// A start is heard only once the decoder holds a margin ahead, so the blocks a device takes
// in a burst as it opens never outrun a decoder that a busy machine holds up: the hand pulls
// as fast as it can, and the first margin's blocks must play on without a hole whatever the
// decoder does meanwhile. A track shorter than the margin still starts, and plays whole.
TEST_F(AudioCuedStartTest, AStartWaitsForTheDecoderToBeAMarginAheadButAShortTrackStillPlays) {
    ASSERT_TRUE(audiotest::writeRamp(dir.filePath("short.wav"), 0.05));
    for (const char* file : {"r.wav", "short.wav"}) {
        SCOPED_TRACE(file);
        player = std::make_unique<AudioFilePlayer>();
        ASSERT_TRUE(player->loadFile(dir.filePath(file), 2));
        player->setCurrentTime(0);
        player->play();
        std::vector<float> block;
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        do {
            block = device->pull();
        } while (block[2] == 0.0f && std::chrono::steady_clock::now() < until);
        ASSERT_NE(block[2], 0.0f) << "the start was never heard";
        const bool isShort = std::string(file) == "short.wav";
        const std::int64_t frames =
            isShort ? 2400 : std::int64_t(AudioFilePlayer::kStartAheadFrames);
        if (!isShort) {
            EXPECT_GE(player->bufferedFrames() + kBlock, AudioFilePlayer::kStartAheadFrames);
        }
        std::int64_t next = 0;
        for (std::int64_t heard = 0; heard < frames; heard += kBlock) {
            if (heard > 0) block = device->pull();
            for (int k = 0; k < kBlock && next < frames; ++k, ++next)
                ASSERT_EQ(audiotest::frameOf(block[std::size_t(2 * k)]), next)
                    << "a hole " << next << " frames after the start";
        }
    }
}

// A deck started at another rate at once after its load plays what the offline render of the
// same chain plays, from the cue point's first frame on: the rate stage is ready before the
// first block, so the start never plays at unit rate and then changes over. The ramp file
// holds each frame's number, so the output shows which source frame each frame came from.
TEST_F(AudioCuedStartTest, AStartAtAnotherRatePlaysAsTheOfflineRenderFromTheFirstFrame) {
    constexpr int kFrames = 24000;
    struct Case {
        int unit;
        const char* name;
    } cases[] = {{AudioFilePlayer::kVarispeedUnit, "variable speed"},
                 {AudioFilePlayer::kPitchLockUnit, "pitch lock"}};
    const auto start = [&](AudioFilePlayer& p, int unit) {
        p.setTimePitchUnit(unit);
        p.setTimeRate(1.06);
        p.setCurrentTime(0);
        p.play();
    };
    for (const Case& c : cases) {
        AudioFilePlayer offline;
        offline.setOffline(true);
        ASSERT_TRUE(offline.loadFile(dir.filePath("r.wav"), 2));
        start(offline, c.unit);
        std::vector<float> expected(std::size_t(kFrames) * 2);
        offline.renderOffline(expected.data(), kFrames);

        player = std::make_unique<AudioFilePlayer>();
        ASSERT_TRUE(player->loadFile(dir.filePath("r.wav"), 2));
        start(*player, c.unit);
        std::vector<float> heard;
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (heard.size() < expected.size() && std::chrono::steady_clock::now() < until) {
            // The hand pulls far faster than a device: it waits for the decoder, as the
            // offline render does, so that no block comes up short.
            while (player->bufferedFrames() < std::size_t(8 * kBlock) &&
                   std::chrono::steady_clock::now() < until)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            const std::vector<float> block = device->pull();
            // The blocks before the decoder's first block after the seek are silent.
            if (heard.empty() && player->currentTime() == 0 && block[2] == 0.0f) continue;
            heard.insert(heard.end(), block.begin(), block.end());
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_GE(heard.size(), expected.size()) << c.name;
        std::int64_t worst = 0, at = 0;
        for (std::size_t k = 0; k < expected.size(); k += 2) {
            const std::int64_t off =
                std::abs(audiotest::frameOf(heard[k]) - audiotest::frameOf(expected[k]));
            if (off > worst) {
                worst = off;
                at = std::int64_t(k / 2);
            }
        }
        EXPECT_LE(worst, 1) << c.name << ": output frame " << at << " plays source frame "
                            << audiotest::frameOf(heard[std::size_t(at) * 2])
                            << ", the offline render "
                            << audiotest::frameOf(expected[std::size_t(at) * 2]);
    }
}

// While the device takes a seek, a reader on another thread (the main loop's clocks) reads the
// seek's target or a later frame, never the position from before it: the player jumps back and
// forth between two points while the hand pulls on its own thread as fast as it can and the
// test reads the position in a tight loop until a little after each seek was taken. Played on
// from its target, a position never reads less than the target.
TEST_F(AudioCuedStartTest, APositionReadWhileTheDeviceTakesASeekIsNeverTheOldOne) {
    ASSERT_TRUE(player->loadFile(dir.filePath("r.wav"), 2));
    player->setCurrentTime(0);
    player->play();
    std::atomic<bool> stop{false};
    std::thread hand([&] {
        while (!stop.load()) device->pull();
    });
    double worst = 0, target = 0, seen = 0;
    for (int n = 0; n < 200 && worst < 0.01; ++n) {
        const double to = n % 2 ? 0.2 : 2.2;
        player->setCurrentTime(to);
        player->play();
        const auto now = [] { return std::chrono::steady_clock::now(); };
        const auto until = now() + std::chrono::seconds(10);
        auto after = until;
        while (now() < std::min(until, after)) {
            const double t = player->currentTime();
            if (to - t > worst) {
                worst = to - t;
                target = to;
                seen = t;
            }
            if (after == until && !player->seekPending())
                after = now() + std::chrono::microseconds(200);
        }
    }
    stop.store(true);
    hand.join();
    EXPECT_LT(worst, 0.01) << "a seek to " << target << " s read " << seen << " s";
}
}  // namespace
