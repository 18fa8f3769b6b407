// The shared sample reader and the movie player's levels from the block it fills.
#include <gtest/gtest.h>

#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>
#include <chrono>
#include <functional>

#include "platform/AudioTestWav.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/NullAudioBackend.h"
#include "playback/AVGetSamples.h"
#include "playback/QTAudioPlayer.h"
#include "support/WaitUntil.h"

namespace {

class PcmReaderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        AudioEngine::instance().setBackend(std::make_unique<NullAudioBackend>());
        AVGetSamples::shared().setOnUpdateForTesting([this](QTAudioPlayer*, bool done) {
            if (done)
                ++dones;
            else
                ++updates;
        });
    }
    void TearDown() override {
        AVGetSamples::shared().Kill();
        AVGetSamples::shared().setOnUpdateForTesting({});
    }
    QFileInfo constant(const char* name, std::int64_t frames, float value) {
        const QString p = dir.filePath(QString::fromLatin1(name));
        EXPECT_TRUE(audiotest::writeFloatWav(p, 44100, 1, frames,
                                             [&](std::int64_t, int) { return value; }));
        return QFileInfo(p);
    }
    QTemporaryDir dir;
    int updates = 0, dones = 0;
};

TEST_F(PcmReaderTest, ReadsTheFileInBlocksAndSaysDone) {
    struct Case {
        std::int64_t frames;
        int blocks;
        std::int64_t lastOffset;
    };
    for (const Case c : {Case{100000, 2, 200000}, Case{120000, 3, 400000}}) {
        dones = updates = 0;
        QTAudioPlayer p;
        p.OpenFile(constant("c.wav", c.frames, 0.25f), 1, false);
        // The reader opens the file and makes the block on its thread: the open never waits
        // for it, and the block reaches the player through the main thread's events.
        EXPECT_FALSE(p.SampleData);
        ASSERT_TRUE(waitUntil([&] { return dones == 1; })) << c.frames;
        EXPECT_EQ(AVGetSamples::shared().blocksRead(), c.blocks);
        EXPECT_EQ(AVGetSamples::shared().lastBlockOffset(), c.lastOffset);
        EXPECT_EQ(updates, 1);  // the first block always posts one
        ASSERT_TRUE(p.SampleData);
        EXPECT_EQ(p.SampleData->count, c.frames);
        EXPECT_EQ(p.SampleDataFormat, AVGetSamples::kFormatFloat);
    }
}

TEST_F(PcmReaderTest, LevelsFollowTheLawAndMeteringSwitch) {
    QTAudioPlayer p;
    p.OpenFile(constant("half.wav", 44100, 0.5f), 1, false);
    ASSERT_TRUE(waitUntil([&] { return dones == 1; }));
    std::int64_t l = 7, r = 7;
    p.GetSoundLevelMeterInfo(l, r);  // paused: metering is off
    EXPECT_EQ(l, 0);
    EXPECT_EQ(r, 0);
    p.SetSoundLevelMeteringEnabled(true);
    p.GetSoundLevelMeterInfo(l, r);
    EXPECT_EQ(l, 203);  // the single-precision divisor brings 204 just below
    EXPECT_EQ(r, 203);
    p.SetPosition(1.0);  // the very end: no window left
    p.GetSoundLevelMeterInfo(l, r);
    EXPECT_EQ(l, 0);
    EXPECT_EQ(r, 0);
    p.SampleData.reset();  // no samples: the caller's values stay
    l = r = 9;
    p.GetSoundLevelMeterInfo(l, r);
    EXPECT_EQ(l, 9);
    EXPECT_EQ(r, 9);
}

TEST_F(PcmReaderTest, ALaterOpenInAnotherPlayerTakesTheReader) {
    QTAudioPlayer a, b;
    a.OpenFile(constant("a.wav", 441000, 0.5f), 1, false);
    b.OpenFile(constant("b.wav", 44100, 0.5f), 2, false);
    EXPECT_EQ(AVGetSamples::shared().player, &b);
    ASSERT_TRUE(waitUntil([&] { return dones >= 1; }));
    EXPECT_EQ(dones, 1);  // nothing of the first read reaches the main thread any more
    ASSERT_TRUE(b.SampleData);
    EXPECT_FLOAT_EQ(b.SampleData->at(44099), 0.5f);
}

}  // namespace
