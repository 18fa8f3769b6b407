// The MyPlayer contract, run against every local engine on the null device: open, play,
// position, seek (also while playing), rate, pitch lock, volume, loop, selection, end of track and
// unload, a file cut short, one whose data stops while it plays and one that no longer gives sound
// where it is started. The AVAudioPlayer engine has
// no pitch lock and no loop: it answers false to both.
#include <gtest/gtest.h>

#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <chrono>
#include <functional>
#include <type_traits>

#include "platform/AudioTestWav.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/audio/PlainFilePlayer.h"
#include "playback/AUPlayer.h"
#include "playback/AVAudioPlayer.h"
#include "playback/QTAudioPlayer.h"
#include "support/WaitUntil.h"

namespace {

void openAndWait(AUPlayer& p, const QFileInfo& f, std::int64_t rec) {
    p.OpenFile(f, rec, false);
    ASSERT_TRUE(waitUntil([&] { return !p.isLoading(); }));
}
void openAndWait(QTAudioPlayer& p, const QFileInfo& f, std::int64_t rec) {
    p.OpenFile(f, rec, false);
}
void openAndWait(AVAudioPlayer& p, const QFileInfo& f, std::int64_t rec) {
    // The platform's end notice reaches the player as the player host passes it on.
    SimpleAudioPlayer::setEndListener(
        [&p](const SimpleAudioPlayer* ended) { p.PlayerEndedEvent(ended); });
    p.OpenFile(f, rec, false);
}

// The null device's block, as it renders them.
constexpr std::int64_t kBlock = 512;

template <class P>
constexpr bool kLoopsAndLocksPitch = !std::is_same_v<P, AVAudioPlayer>;

template <class P>
class MyPlayerContract : public ::testing::Test {
  protected:
    void SetUp() override {
        auto backend = std::make_unique<NullAudioBackend>();
        device = backend.get();
        AudioEngine::instance().setBackend(std::move(backend));
        ASSERT_TRUE(audiotest::writeSine(dir.filePath(QStringLiteral("a.wav")), 440, 0.5f, 3.0));
        openAndWait(player, QFileInfo(dir.filePath(QStringLiteral("a.wav"))), 4);
    }
    void TearDown() override {
        player.OpenFile(QFileInfo(), 0, false);
        SimpleAudioPlayer::setEndListener(nullptr);
    }
    QTemporaryDir dir;
    NullAudioBackend* device = nullptr;
    P player;
};

using Engines = ::testing::Types<AUPlayer, QTAudioPlayer, AVAudioPlayer>;
TYPED_TEST_SUITE(MyPlayerContract, Engines);

TYPED_TEST(MyPlayerContract, OpenLeavesTheItemPausedAtItsStart) {
    auto& p = this->player;
    EXPECT_NEAR(p.GetDuration(), 3.0, 0.01);
    EXPECT_EQ(p.dbRecord(), 4);
    EXPECT_FALSE(p.isPlaying());
    EXPECT_EQ(p.GetPosition(), 0.0);
}

TYPED_TEST(MyPlayerContract, PlayAdvancesAndStopHoldsThePosition) {
    auto& p = this->player;
    p.Play();
    EXPECT_TRUE(p.isPlaying());
    ASSERT_TRUE(waitUntil([&] { return p.GetPosition() > 0.2; }));
    p.Stop();
    EXPECT_FALSE(p.isPlaying());
    const double at = p.GetPosition();
    waitUntil([] { return false; }, 100);
    EXPECT_NEAR(p.GetPosition(), at, 0.05);
    p.Play();
    ASSERT_TRUE(waitUntil([&] { return p.GetPosition() > at + 0.1; }));
}

TYPED_TEST(MyPlayerContract, SeekWhilePausedHoldsUntilPlay) {
    auto& p = this->player;
    p.SetPosition(1.5);
    EXPECT_NEAR(p.GetPosition(), 1.5, 0.01);
    p.Play();
    ASSERT_TRUE(waitUntil([&] { return p.GetPosition() > 1.6; }));
}

// A seek while playing keeps sound on the device: what the player holds plays on until the
// new position's frames are ready, which then follow with no silence between. The position is
// the new one at once and moves on from there. Steps of a wheel, a step back, a jump ahead, on a
// track longer than the engine decodes ahead (its decoder is busy, not idle at the end).
TYPED_TEST(MyPlayerContract, ASeekWhilePlayingLeavesNoSilence) {
    auto& p = this->player;
    const QString track = this->dir.filePath(QStringLiteral("long.wav"));
    ASSERT_TRUE(audiotest::writeSine(track, 440, 0.5f, 20.0));
    openAndWait(p, QFileInfo(track), 5);
    p.setVolume(255);
    p.Play();
    ASSERT_TRUE(waitUntil([&] { return p.GetPosition() > 0.5; }));
    this->device->resetPeaks();
    for (const double to : {1.03, 1.06, 1.09, 0.7, 8.0, 3.0}) {
        // The device may take a block of the new place between the seek and the question: the
        // position is the new one and what the device played since (counted once a block is
        // done, so the block under way is allowed too), never more.
        const std::int64_t before = this->device->framesRendered(1);
        p.SetPosition(to);
        const double at = p.GetPosition();
        const double played = double(this->device->framesRendered(1) - before + kBlock) / 48000;
        EXPECT_GE(at, to - 0.001) << "at once after the seek to " << to;
        EXPECT_LE(at, to + played + 0.001)
            << "at once after the seek to " << to << ", " << played << " s played since";
        ASSERT_TRUE(waitUntil([&] { return p.GetPosition() > to + 0.1; })) << to;
        EXPECT_LT(p.GetPosition(), to + 1.0) << to;
    }
    EXPECT_TRUE(p.isPlaying());
    const std::int64_t silent = this->device->longestSilence(1);
    EXPECT_LE(silent, 1) << silent * 1000.0 / 48000 << " ms of silence at a seek";
}

TYPED_TEST(MyPlayerContract, RatePitchLockVolumeAndLoop) {
    auto& p = this->player;
    constexpr bool full = kLoopsAndLocksPitch<TypeParam>;
    p.SetRate(1.5);
    EXPECT_NEAR(p.GetRate(), 1.5, 0.001);
    p.setPitchLock(true);
    EXPECT_EQ(p.isPitchLocked(), full);
    p.setVolume(128);
    EXPECT_EQ(p.getVolume(), 128);
    p.SetLooping(true);
    EXPECT_EQ(p.isLooping(), full);
    p.SetSelectionNone();
    EXPECT_FALSE(p.isLooping());
    p.SetPlaySelection(true);  // accepted, no effect
}

TYPED_TEST(MyPlayerContract, PlayingToTheEndStopsThere) {
    auto& p = this->player;
    p.SetPosition(2.7);
    p.Play();
    // The end notice may come a moment after the sound stops.
    ASSERT_TRUE(waitUntil([&] { return !p.isPlaying() && !(p.GetDuration() > p.GetPosition()); }));
}

// A WAV file at 44.1 kHz cut a little after half its data (66,151 of its frames, a length
// that falls between two of the engine's 48 kHz frames), its header still stating the whole
// 3 s: the item is as long as its sound, the stated length is told beside it, and a play to
// its end stops there with the position at that end, as the player host tells a track's end.
TYPED_TEST(MyPlayerContract, AFileCutShortEndsWhereItsSoundEnds) {
    auto& p = this->player;
    const QString cut = this->dir.filePath(QStringLiteral("cut.wav"));
    ASSERT_TRUE(audiotest::writeSine(cut, 440, 0.5f, 3.0, 44100));
    constexpr std::int64_t kFramesLeft = 66151;
    QFile file(cut);
    ASSERT_TRUE(file.resize(44 + kFramesLeft * 2 * 4));
    openAndWait(p, QFileInfo(cut), 5);
    const double sound = double(kFramesLeft) / 44100;
    EXPECT_NEAR(p.GetDuration(), sound, 0.001);
    EXPECT_NEAR(p.statedLengthWhenCut(), 3.0, 0.001);
    p.SetPosition(p.GetDuration() - 0.3);
    p.Play();
    // The end notice may come a moment after the sound stops.
    ASSERT_TRUE(waitUntil([&] { return !p.isPlaying() && !(p.GetDuration() > p.GetPosition()); }));
    EXPECT_NEAR(p.GetPosition(), sound, 0.001);
}

// A 12 s WAV file emptied after its open, the engine holding what it had read of it: its
// data stops while it plays. The engine knows its new end while the sound before it plays,
// with the length it had, and ends there as at any track's end.
TYPED_TEST(MyPlayerContract, DataThatStopsWhilePlayingEndsWhereItsSoundStopped) {
    auto& p = this->player;
    const QString emptied = this->dir.filePath(QStringLiteral("emptied.wav"));
    ASSERT_TRUE(audiotest::writeSine(emptied, 440, 0.5f, 12.0));
    openAndWait(p, QFileInfo(emptied), 12);
    EXPECT_FALSE(p.readStopped());
    ASSERT_TRUE(QFile(emptied).resize(44));
    p.Play();
    ASSERT_TRUE(waitUntil([&] { return p.GetDuration() < 11; }));
    const double heard = p.GetDuration();
    EXPECT_GT(heard, 0.0);
    EXPECT_LT(p.GetPosition(), heard) << "known while the sound before it plays";
    EXPECT_TRUE(p.readStopped());
    EXPECT_NEAR(p.statedLengthWhenCut(), 12.0, 0.05);
    ASSERT_TRUE(waitUntil([&] { return !p.isPlaying() && !(p.GetDuration() > p.GetPosition()); }));
    EXPECT_NEAR(p.GetPosition(), heard, 0.001);
}

// The same file played a moment and stopped (the engine holds the seconds it read ahead), then
// emptied and started again where its player must read it anew: from its start, and from a
// point inside, as a deck starts from its cue point. No sound comes, and the player reads at
// once as one whose data stopped where it was started, with the length it had: a start that
// gave nothing, which the deck on air passes over.
TYPED_TEST(MyPlayerContract, AStartWhereTheDataNoLongerDecodesGivesNoSoundAndSaysSo) {
    auto& p = this->player;
    for (const double from : {0.0, 2.0}) {
        SCOPED_TRACE(from);
        const QString emptied = this->dir.filePath(QStringLiteral("emptied%1.wav").arg(from));
        ASSERT_TRUE(audiotest::writeSine(emptied, 440, 0.5f, 12.0));
        openAndWait(p, QFileInfo(emptied), 12);
        p.setVolume(255);
        p.Play();
        ASSERT_TRUE(waitUntil([&] { return p.GetPosition() > 0.3; }));
        p.Stop();
        ASSERT_TRUE(QFile(emptied).resize(44));
        p.SetPosition(from);
        this->device->resetPeaks();
        p.Play();
        ASSERT_TRUE(waitUntil([&] { return !p.isPlaying(); }));
        EXPECT_TRUE(p.readStopped());
        EXPECT_LE(p.GetDuration(), from + 0.05);
        EXPECT_NEAR(p.statedLengthWhenCut(), 12.0, 0.05);
        EXPECT_EQ(this->device->channelPeak(1, 0), 0.0f) << "no sound";
    }
}

TYPED_TEST(MyPlayerContract, UnloadSilencesAndForgetsTheRecord) {
    auto& p = this->player;
    p.Play();
    p.OpenFile(QFileInfo(), 0, false);
    EXPECT_FALSE(p.isPlaying());
    EXPECT_EQ(p.dbRecord(), 0);
    EXPECT_EQ(p.GetDuration(), 0.0);
}

}  // namespace
