// The file player's chain rendered offline from generated files, compared with the levels
// the laws give (tolerances stated per check).
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <chrono>
#include <cmath>
#include <numbers>
#include <thread>
#include <vector>

#include "platform/AudioTestWav.h"
#include "platform/audio/AudioFilePlayer.h"
#include "platform/audio/AudioLaws.h"
#include "platform/audio/GraphicEqualiser.h"
#include "platform/audio/LevelMeter.h"

namespace {

struct Channels {
    std::vector<float> left, right;
};

Channels split(const std::vector<float>& stereo) {
    Channels c;
    for (std::size_t i = 0; i + 1 < stereo.size(); i += 2) {
        c.left.push_back(stereo[i]);
        c.right.push_back(stereo[i + 1]);
    }
    return c;
}

double rmsDb(const std::vector<float>& x) {
    return levelmeter::toDecibels(levelmeter::rmsOf(x.data(), int(x.size())));
}

// Frequency from rising zero crossings.
double frequencyOf(const std::vector<float>& x, int rate) {
    int crossings = 0, first = -1, last = -1;
    for (std::size_t i = 1; i < x.size(); ++i)
        if (x[i - 1] < 0 && x[i] >= 0) {
            if (first < 0) first = int(i);
            last = int(i);
            ++crossings;
        }
    return crossings > 1 ? double(crossings - 1) * rate / (last - first) : 0;
}

class AudioFilePlayerTest : public ::testing::Test {
  protected:
    QString path(const char* name) { return dir.filePath(QString::fromLatin1(name)); }

    std::unique_ptr<AudioFilePlayer> open(const QString& file) {
        auto p = std::make_unique<AudioFilePlayer>();
        p->setOffline(true);
        EXPECT_TRUE(p->loadFile(file, 2));
        return p;
    }
    std::vector<float> render(AudioFilePlayer& p, int frames) {
        std::vector<float> out(std::size_t(frames) * 2);
        p.renderOffline(out.data(), frames);
        return out;
    }
    // Plays `seconds`, then returns the following `seconds` (filters settled, ramps done).
    Channels settled(AudioFilePlayer& p, double seconds = 0.25) {
        p.play();
        render(p, int(seconds * 48000));
        return split(render(p, int(seconds * 48000)));
    }

    QTemporaryDir dir;
};

// A sine of amplitude 0.5 has an RMS of -9.03 dBFS.
constexpr double kSineRmsDb = -9.0309;

TEST_F(AudioFilePlayerTest, UnityChainPassesTheFileUnchanged) {
    ASSERT_TRUE(audiotest::writeSine(path("s.wav"), 1000, 0.5f, 1.0));
    auto p = open(path("s.wav"));
    EXPECT_NEAR(p->trackLength(), 1.0, 1e-6);
    EXPECT_EQ(p->sourceChannels(), 2);
    const Channels c = settled(*p);
    EXPECT_NEAR(rmsDb(c.left), kSineRmsDb, 0.01);
    EXPECT_NEAR(rmsDb(c.right), kSineRmsDb, 0.01);
    EXPECT_NEAR(levelmeter::peakOf(c.left.data(), int(c.left.size())), 0.5, 1e-3);
    // The meter reads the peak: -6.02 dB, which the player's meter law turns into 127.
    EXPECT_EQ(audiolaws::meterFromDecibels(p->meterLevel()), 127);
}

TEST_F(AudioFilePlayerTest, VolumeAndBalanceFollowTheLaws) {
    ASSERT_TRUE(audiotest::writeSine(path("s.wav"), 1000, 0.5f, 1.0));
    struct Case {
        int volume, balance;
        double leftDb, rightDb;  // expected change from the file, +-0.02 dB
    };
    const double g128 = 20 * std::log10(audiolaws::volumeGain(128, false));  // -11.97 dB
    const Case cases[] = {
        {255, 0, 0, 0},
        {128, 0, g128, g128},
        {255, 64, 20 * std::log10(0.75), 0},  // pan 0.25 takes a quarter off the left
        {255, -128, 0, -200},                 // hard left: nothing on the right
        {128, -64, g128, g128 + 20 * std::log10(0.75)},
    };
    for (const auto& c : cases) {
        auto p = open(path("s.wav"));
        p->setOutputVolume(audiolaws::volumeGain(c.volume, false));
        p->setPan(audiolaws::balancePan(c.balance));
        const Channels out = settled(*p);
        EXPECT_NEAR(std::max(rmsDb(out.left), -200.0), kSineRmsDb + c.leftDb, 0.02)
            << c.volume << "/" << c.balance;
        if (c.rightDb <= -200)
            EXPECT_EQ(levelmeter::peakOf(out.right.data(), int(out.right.size())), 0.0f);
        else
            EXPECT_NEAR(rmsDb(out.right), kSineRmsDb + c.rightDb, 0.02)
                << c.volume << "/" << c.balance;
    }
}

TEST_F(AudioFilePlayerTest, EqualiserBandsShapeTheSine) {
    // A single band at +6 dB lifts a sine at its centre by 6 dB; the law's full bass curve
    // gives the response its 32 filters add up to (within 0.1 dB).
    const int band = 12;
    const double f = GraphicEqualiser::bandFrequency(band);
    ASSERT_TRUE(audiotest::writeSine(path("b.wav"), f, 0.25f, 1.0));
    {
        auto p = open(path("b.wav"));
        audiolaws::EqGains g{};
        g[band] = 6;
        p->updateEQ(g);
        EXPECT_NEAR(rmsDb(settled(*p).left), kSineRmsDb - 6.0206 + 6, 0.05);
    }
    for (double freq : {60.0, 200.0, 1000.0}) {
        ASSERT_TRUE(audiotest::writeSine(path("c.wav"), freq, 0.1f, 1.0));
        auto p = open(path("c.wav"));
        const auto gains = audiolaws::eqCurve(1024, 0, 0, false);
        p->updateEQ(gains);
        GraphicEqualiser reference;
        reference.setGains(gains);
        const double expected = kSineRmsDb - 13.979 + reference.responseDb(freq);
        EXPECT_NEAR(rmsDb(settled(*p, 0.5).left), expected, 0.1) << freq;
    }
    // The curve lifts the bass and leaves 1 kHz nearly as it was.
    GraphicEqualiser reference;
    reference.setGains(audiolaws::eqCurve(1024, 0, 0, false));
    EXPECT_GT(reference.responseDb(60), 9);
    EXPECT_LT(std::fabs(reference.responseDb(5000)), 1.0);
}

TEST_F(AudioFilePlayerTest, SeeksAreSampleExact) {
    ASSERT_TRUE(audiotest::writeRamp(path("r.wav"), 3.0));
    auto p = open(path("r.wav"));
    for (double t : {1.0, 0.25, 2.5, 0.0}) {
        p->setCurrentTime(t);
        EXPECT_DOUBLE_EQ(p->currentTime(), t);  // a paused seek answers at once
        p->play();
        const auto out = render(*p, 480);
        EXPECT_EQ(audiotest::frameOf(out[0]), std::llround(t * 48000)) << t;
        EXPECT_EQ(audiotest::frameOf(out[2 * 479]), std::llround(t * 48000) + 479) << t;
        EXPECT_NEAR(p->currentTime(), t + 0.01, 1e-9);
        p->pause();
    }
}

TEST_F(AudioFilePlayerTest, LoopsWrapSeamlesslyAndTheEndStops) {
    ASSERT_TRUE(audiotest::writeRamp(path("r.wav"), 2.0));
    auto p = open(path("r.wav"));
    p->setLoopIn(0.5);
    p->setLoopOut(0.75);
    p->setLooping(true);
    p->setCurrentTime(0.5);
    // A paused deck takes its seek only when it plays: meanwhile its decoder keeps to a short
    // way ahead, so that the loop turned off below is left within a turn or so.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    p->play();
    const auto out = render(*p, 24000);  // two full loops
    for (int n = 0; n < 24000; ++n)
        ASSERT_EQ(audiotest::frameOf(out[2 * n]), 24000 + n % 12000) << n;
    // Looping off: plays on to the end, stops there with the position at the length.
    p->setLooping(false);
    render(*p, 48000 * 2);
    EXPECT_FALSE(p->playing());
    EXPECT_DOUBLE_EQ(p->currentTime(), 2.0);
}

// A loop played at another speed, with key lock and without: turn after turn the position is
// the frame heard (a key lock switched then goes on from it), within a millisecond, and under
// key lock within the stretch's wander in its seek window. A position counted on from before a
// turn stood up to a tenth of a second ahead.
TEST_F(AudioFilePlayerTest, ALoopAtAnotherSpeedKeepsThePositionWhereItIsHeard) {
    ASSERT_TRUE(audiotest::writeRamp(path("r.wav"), 2.0));
    const struct {
        int unit;
        double withinFrames;
    } cases[] = {{AudioFilePlayer::kVarispeedUnit, 48}, {AudioFilePlayer::kPitchLockUnit, 240}};
    for (const auto& c : cases) {
        const int unit = c.unit;
        SCOPED_TRACE(testing::Message() << "unit " << unit);
        auto p = open(path("r.wav"));
        p->setLoopIn(0.5);
        p->setLoopOut(0.75);
        p->setLooping(true);
        p->setTimePitchUnit(unit);
        p->setTimeRate(1.03);
        p->setCurrentTime(0.5);
        p->play();
        constexpr int kBlock = 6000;
        for (int block = 0; block < 8; ++block) {
            const std::vector<float> out = render(*p, kBlock);
            EXPECT_NEAR(p->currentTime() * AudioFilePlayer::kRate,
                        double(audiotest::frameOf(out[2 * (kBlock - 1)])), c.withinFrames)
                << "after block " << block;
        }
    }
}

TEST_F(AudioFilePlayerTest, RateWithAndWithoutPitchLock) {
    ASSERT_TRUE(audiotest::writeSine(path("s.wav"), 1000, 0.5f, 6.0));
    {
        // Variable speed: twice as fast and an octave up.
        auto p = open(path("s.wav"));
        p->setTimeRate(2.0);
        p->play();
        const Channels c = split(render(*p, 48000));
        EXPECT_NEAR(p->currentTime(), 2.0, 0.1);
        EXPECT_NEAR(frequencyOf(c.left, 48000), 2000, 20);
    }
    {
        // Pitch lock: twice as fast, same pitch, level kept within 1.5 dB.
        auto p = open(path("s.wav"));
        p->setTimePitchUnit(AudioFilePlayer::kPitchLockUnit);
        p->setTimeRate(2.0);
        p->play();
        render(*p, 24000);
        const Channels c = split(render(*p, 24000));
        EXPECT_NEAR(p->currentTime(), 2.0, 0.2);
        EXPECT_NEAR(frequencyOf(c.left, 48000), 1000, 20);
        EXPECT_NEAR(rmsDb(c.left), kSineRmsDb, 1.5);
    }
    {
        // Rate 0 holds the position.
        auto p = open(path("s.wav"));
        p->setCurrentTime(1.0);
        p->setTimeRate(0);
        p->play();
        render(*p, 4800);
        EXPECT_DOUBLE_EQ(p->currentTime(), 1.0);
    }
    {
        // Below the slowest rate the rate stage plays (a varispeed brought nearly to a stop)
        // the track stands still as at rate 0, rather than one block of it being stretched
        // into minutes of sound; it plays on from there at a rate it can play.
        auto p = open(path("s.wav"));
        p->setCurrentTime(1.0);
        p->play();
        for (const double slow : {0.0001, 0.01, 0.039}) {
            p->setTimeRate(slow);
            const Channels c = split(render(*p, 4800));
            EXPECT_LT(rmsDb(c.left), -90) << slow;
            EXPECT_NEAR(p->currentTime(), 1.0, 0.001) << slow;
        }
        p->setTimeRate(0.5);
        render(*p, 4800);
        const Channels c = split(render(*p, 4800));
        EXPECT_NEAR(frequencyOf(c.left, 48000), 500, 10);
        EXPECT_GT(p->currentTime(), 1.04);
    }
}

// A track played at another rate is heard whole, with and without key lock: from its first
// frame to its last, what the rate and stretch stages hold is played out at the end.
TEST_F(AudioFilePlayerTest, AtAnotherRateTheWholeTrackIsHeard) {
    ASSERT_TRUE(audiotest::writeSine(path("s.wav"), 1000, 0.5f, 2.0));
    for (const bool lock : {false, true}) {
        auto p = open(path("s.wav"));
        if (lock) p->setTimePitchUnit(AudioFilePlayer::kPitchLockUnit);
        p->setTimeRate(1.06);
        p->play();
        std::vector<float> heard;
        for (int block = 0; block < 100 && p->playing(); ++block) {
            const std::vector<float> out = render(*p, 4800);
            heard.insert(heard.end(), out.begin(), out.end());
        }
        // The sound's span, in 1 ms windows above -40 dBFS.
        int first = -1, last = -1;
        for (std::size_t w = 0; (w + 1) * 96 <= heard.size(); ++w) {
            double sum = 0;
            for (std::size_t i = w * 96; i < (w + 1) * 96; ++i) sum += heard[i] * heard[i];
            if (std::sqrt(sum / 96) <= 0.01) continue;
            if (first < 0) first = int(w);
            last = int(w);
        }
        EXPECT_LE(first, 2) << "lock " << lock;
        EXPECT_NEAR((last + 1 - first) / 1000.0, 2.0 / 1.06, 0.006) << "lock " << lock;
    }
}

// Pitch lock at the knob's centre (a rate a hair above 1) plays through the rate stage
// alone, with the rate still applied to the position; moving across that bound into the time
// stretch and back cross-fades, so no sample steps further than the sine itself does.
TEST_F(AudioFilePlayerTest, InaudibleRatesSkipTheStretchAndModeChangesDoNotClick) {
    ASSERT_TRUE(audiotest::writeSine(path("s.wav"), 440, 0.5f, 40.0));
    const double centre = 1.0000152;
    EXPECT_EQ(AudioFilePlayer::stretchModeFor(AudioFilePlayer::kPitchLockUnit, centre),
              AudioFilePlayer::kStretchNearUnity);
    EXPECT_EQ(AudioFilePlayer::stretchModeFor(AudioFilePlayer::kPitchLockUnit, 1.0),
              AudioFilePlayer::kStretchBypass);
    EXPECT_EQ(AudioFilePlayer::stretchModeFor(AudioFilePlayer::kPitchLockUnit, 1.0003),
              AudioFilePlayer::kStretchTempo);
    EXPECT_EQ(AudioFilePlayer::stretchModeFor(AudioFilePlayer::kVarispeedUnit, 0.9997),
              AudioFilePlayer::kStretchRate);

    auto p = open(path("s.wav"));
    p->setTimePitchUnit(AudioFilePlayer::kPitchLockUnit);
    p->setTimeRate(centre);
    p->play();
    render(*p, 48000 * 16);
    std::vector<float> heard = render(*p, 48000 * 4);
    // Twenty seconds at the centre rate: the position runs 15 frames ahead, to the frame.
    EXPECT_NEAR(p->currentTime() * 48000, 20.0 * centre * 48000, 1.5);
    for (const double rate : {1.05, centre, 0.95, 1.0, centre}) {
        p->setTimeRate(rate);
        const std::vector<float> more = render(*p, 48000);
        heard.insert(heard.end(), more.begin(), more.end());
    }
    // The sine's own largest step between samples, with room for the stretch's overlaps.
    const double ownStep = 0.5 * 2 * 3.14159265 * 440 / 48000 * 1.6;
    double largest = 0;
    std::size_t at = 0;
    const Channels c = split(heard);
    for (std::size_t i = 4800; i < c.left.size(); ++i) {  // after the start's ramp
        const double step = std::abs(double(c.left[i]) - c.left[i - 1]);
        if (step > largest) largest = step, at = i;
    }
    EXPECT_LT(largest, ownStep) << "at frame " << at;
    EXPECT_NEAR(rmsDb(c.left), kSineRmsDb, 1.0);
}

// A change of the rate stage's mode while the track sounds (key lock switched at any speed, a
// rate that reaches or leaves 1 or its inaudible neighbours) goes on from the frame heard last,
// within a millisecond: nothing is heard twice, nothing is passed over, and the position is the
// frame heard. Each sample of the ramp says which frame of the file it is. Past the change's
// crossfade the new mode plays alone; a time stretch then wanders within its seek window, as it
// does all along, so it is judged where it starts, the other modes a block later too. Before,
// a change into or out of a stretch went back 7 to 12 ms at each speed but 1, and the position
// stood as far behind what was heard.
TEST_F(AudioFilePlayerTest, AChangeOfTheRateStagesModeGoesOnFromTheFrameHeardLast) {
    ASSERT_TRUE(audiotest::writeRamp(path("r.wav"), 12.0));
    auto p = open(path("r.wav"));
    p->play();
    constexpr int kBlock = 24000;
    constexpr double kMillisecond = 48;
    std::vector<float> out = render(*p, kBlock);
    struct Change {
        int unit;
        double rate;
    };
    constexpr int lock = AudioFilePlayer::kPitchLockUnit, vari = AudioFilePlayer::kVarispeedUnit;
    const Change changes[] = {{lock, 1.0000152}, {lock, 1.0},  {vari, 1.0000152}, {vari, 1.0},
                              {vari, 1.03},      {lock, 1.03}, {vari, 1.03},      {vari, 1.0},
                              {vari, 0.9},       {lock, 0.9},  {vari, 0.9},       {vari, 1.0},
                              {lock, 1.1},       {vari, 1.1},  {lock, 1.1},       {lock, 1.0}};
    for (const Change& c : changes) {
        SCOPED_TRACE(testing::Message() << "unit " << c.unit << ", rate " << c.rate);
        const std::int64_t last = audiotest::frameOf(out[2 * (kBlock - 1)]);
        p->setTimePitchUnit(c.unit);
        p->setTimeRate(c.rate);
        out = render(*p, kBlock);
        const bool stretch =
            AudioFilePlayer::stretchModeFor(c.unit, c.rate) == AudioFilePlayer::kStretchTempo;
        for (const int k : {300, 4000}) {
            if (stretch && k > 300) continue;
            const double expected = double(last) + 1 + k * c.rate;
            EXPECT_NEAR(double(audiotest::frameOf(out[2 * k])), expected, kMillisecond) << k;
        }
        if (!stretch) {
            EXPECT_NEAR(p->currentTime() * AudioFilePlayer::kRate,
                        double(audiotest::frameOf(out[2 * (kBlock - 1)])), kMillisecond)
                << "the position";
        }
    }
}

TEST_F(AudioFilePlayerTest, MonoFeedsBothChannelsAndOtherRatesAreConverted) {
    ASSERT_TRUE(audiotest::writeSine(path("m.wav"), 500, 0.5f, 1.0, 44100, 1));
    auto p = open(path("m.wav"));
    EXPECT_EQ(p->sourceChannels(), 1);
    EXPECT_NEAR(p->trackLength(), 1.0, 1e-3);
    const Channels c = settled(*p);
    EXPECT_NEAR(rmsDb(c.left), kSineRmsDb, 0.05);
    EXPECT_NEAR(rmsDb(c.right), kSineRmsDb, 0.05);
    EXPECT_NEAR(frequencyOf(c.left, 48000), 500, 5);
}

TEST_F(AudioFilePlayerTest, FilesThatCannotPlayFailTheLoad) {
    QFile junk(path("junk.mp3"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write(QByteArray(4096, 'x'));
    junk.close();
    for (const QString& f :
         {path("junk.mp3"), path("missing.wav"), QStringLiteral("http://127.0.0.1:1/x.mp3")}) {
        AudioFilePlayer p;
        EXPECT_FALSE(p.loadFile(f, 2)) << f.toStdString();
        EXPECT_FALSE(p.loaded());
        EXPECT_EQ(p.trackLength(), 0.0);
    }
}

}  // namespace
