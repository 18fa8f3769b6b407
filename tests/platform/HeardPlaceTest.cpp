// Where a player's sound is heard: the blocks it gave its device, each going out a moment after
// it was given, read at moments before, inside, between and after them, and once it sounds
// again after standing; the engine's own note of when a block goes out; and a player whose
// sound is all still queued, heard where it began.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <chrono>
#include <optional>
#include <thread>

#include "platform/AudioTestWav.h"
#include "platform/HandPulledBackend.h"
#include "platform/TimeSource.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/AudioFilePlayer.h"
#include "platform/audio/HeardPlace.h"
#include "platform/audio/NullAudioBackend.h"

namespace {

using namespace std::chrono_literals;
using Steady = HeardPlace::Steady;

const Steady kStart = Steady(1000s);
Steady at(int ms) { return kStart + std::chrono::milliseconds(ms); }

// Blocks of 10 ms at 1000 frames a second, 10 frames each: three in a row from 100 ms, a
// pause, one more from 200 ms.
void giveThreeBlocksAPauseAndOne(HeardPlace& place) {
    place.gave(at(100), 10, 1000, 0, 10);
    place.gave(at(110), 10, 1000, 10, 20);
    place.gave(at(120), 10, 1000, 20, 30);
    place.gave(at(200), 10, 1000, 30, 40);
}

TEST(HeardPlaceTest, TheFrameHeardIsTheOneGoingOutThen) {
    HeardPlace place;
    giveThreeBlocksAPauseAndOne(place);
    const struct {
        int ms;
        std::optional<double> heard;
        const char* when;
    } cases[] = {
        {50, 0.0, "before the first block goes out: where the sound begins"},
        {105, 5.0, "half way through the first block"},
        {110, 10.0, "as the second begins"},
        {125, 25.0, "inside the third"},
        {150, 30.0, "in the pause: where the third ended"},
        {205, 35.0, "inside the block after the pause"},
        {210, std::nullopt, "once the last has gone out: where the player stands"},
        {900, std::nullopt, "long after"},
    };
    for (const auto& c : cases) EXPECT_EQ(place.heardAt(at(c.ms)), c.heard) << c.when;
}

TEST(HeardPlaceTest, APlayerThatSoundsAgainIsHeardFromItsNewRun) {
    HeardPlace place;
    giveThreeBlocksAPauseAndOne(place);
    place.soundsAgain();  // stood, moved to frame 500 meanwhile, and plays again
    EXPECT_EQ(place.heardAt(at(205)), std::nullopt)
        << "nothing of the new run given yet: where the player stands, not its old sound";
    place.gave(at(240), 10, 1000, 500, 510);
    EXPECT_EQ(place.heardAt(at(205)), 500.0) << "before the new run goes out: where it begins";
    EXPECT_EQ(place.heardAt(at(245)), 505.0);
}

TEST(HeardPlaceTest, NothingGivenIsHeardNowhere) {
    EXPECT_EQ(HeardPlace().heardAt(at(0)), std::nullopt);
}

TEST(HeardPlaceTest, AHistoryWrittenRoundManyTimesReadsItsNewestBlocks) {
    HeardPlace place;
    for (int n = 0; n < 1000; ++n) place.gave(at(10 * n), 10, 1000, 10 * n, 10 * n + 10);
    EXPECT_EQ(place.heardAt(at(9985)), 9985.0);
    EXPECT_EQ(place.heardAt(at(9500)), 9500.0);
}

// A source that notes when the engine says its block goes out.
struct NotingSource final : AudioEngineSource {
    std::optional<Steady> heardAt;
    void mixInto(float*, int, int, AudioStream::Steady when) override { heardAt = when; }
    void attachedByEngine(std::uint32_t, int) override {}
    void detachedByEngine() override {}
    int routedChannels() const override { return 2; }
    bool playing() const override { return true; }
};

class HeardOnADeviceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto backend = std::make_unique<HandPulledBackend>();
        device = backend.get();
        device->queued = 30s;
        AudioEngine::instance().setBackend(std::move(backend));
    }
    void TearDown() override {
        AudioEngine::instance().setBackend(std::make_unique<NullAudioBackend>());
    }
    HandPulledBackend* device = nullptr;
};

TEST_F(HeardOnADeviceTest, ABlockGoesOutWhatTheStreamKeepsQueuedAfterItIsGiven) {
    NotingSource source;
    ASSERT_TRUE(AudioEngine::instance().place(&source, 0));
    const Steady before = platform::steadyNow();
    device->pull();
    const Steady after = platform::steadyNow();
    ASSERT_TRUE(source.heardAt.has_value());
    EXPECT_GE(*source.heardAt, before + 30s);
    EXPECT_LE(*source.heardAt, after + 30s);
    AudioEngine::instance().detach(&source);
}

TEST_F(HeardOnADeviceTest, APlayerWhoseSoundIsStillQueuedIsHeardWhereItBegan) {
    QTemporaryDir dir;
    ASSERT_TRUE(audiotest::writeRamp(dir.filePath("r.wav"), 3.0));
    AudioFilePlayer player;
    ASSERT_TRUE(player.loadFile(dir.filePath("r.wav"), 2));
    player.setCurrentTime(1.0);
    player.play();
    // The decoder fills the ring from the cue point meanwhile: a block pulled before then is
    // silence, and the player stands at the cue point.
    const auto until = std::chrono::steady_clock::now() + 20s;
    while (player.currentTime() < 1.05 && std::chrono::steady_clock::now() < until) {
        device->pull();
        std::this_thread::sleep_for(1ms);
    }
    ASSERT_GE(player.currentTime(), 1.05) << "the player plays on the device";
    EXPECT_DOUBLE_EQ(player.heardTime(), 1.0)
        << "all it gave is queued for another 30 s: what is heard is still its start";
}

}  // namespace
