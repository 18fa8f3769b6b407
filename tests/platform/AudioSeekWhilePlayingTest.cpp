// A seek of a playing player keeps sound on its device: the frames it holds play on until the
// new position's are ready, then the new ones follow under a short crossfade, and the position
// it reports is the new one at once. The device is pulled by hand at its own pace (a block
// every 10.7 ms), the file a ramp whose samples hold their frame numbers, so that the output
// shows which source frame each output frame came from.
#include <gtest/gtest.h>

#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/AudioTestWav.h"
#include "platform/HandPulledBackend.h"
#include "platform/TimeSource.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/AudioFilePlayer.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/audio/PlainFilePlayer.h"
#include "support/EncodedKinds.h"

namespace {

constexpr int kRate = 48000;
constexpr int kBlock = HandPulledBackend::kBlock;

// What the device played, block by block, pulled at the device's own pace.
struct Heard {
    std::vector<float> stereo;
    std::int64_t frames() const { return std::int64_t(stereo.size() / 2); }
    std::int64_t frameAt(std::int64_t i) const {
        return audiotest::frameOf(stereo[std::size_t(i) * 2]);
    }
    bool silentAt(std::int64_t i) const {
        return stereo[std::size_t(i) * 2] == 0.0f && stereo[std::size_t(i) * 2 + 1] == 0.0f;
    }
    // The longest run of silent frames between the first and the last sounding frame.
    std::int64_t longestSilence() const {
        std::int64_t first = 0, last = frames();
        while (first < last && silentAt(first)) ++first;
        while (last > first && silentAt(last - 1)) --last;
        std::int64_t run = 0, longest = 0;
        for (std::int64_t i = first; i < last; ++i) {
            run = silentAt(i) ? run + 1 : 0;
            longest = std::max(longest, run);
        }
        return longest;
    }
    // The largest step between neighbouring frames in [from, to).
    double largestStep(std::int64_t from, std::int64_t to) const {
        double largest = 0;
        for (std::int64_t i = std::max<std::int64_t>(from, 1); i < to && i < frames(); ++i)
            largest = std::max(largest, double(std::fabs(stereo[std::size_t(i) * 2] -
                                                         stereo[std::size_t(i - 1) * 2])));
        return largest;
    }
};

class Device {
  public:
    explicit Device(HandPulledBackend& hand) : hand_(hand), next_(clock::now()) {}
    // One block, at the device's pace.
    void pull(Heard& heard) {
        std::this_thread::sleep_until(next_);
        next_ += std::chrono::microseconds(std::int64_t(kBlock) * 1000000 / kRate);
        if (next_ < clock::now()) next_ = clock::now();  // held up: no burst to catch up
        const std::vector<float> block = hand_.pull();
        heard.stereo.insert(heard.stereo.end(), block.begin(), block.end());
    }

  private:
    using clock = std::chrono::steady_clock;
    HandPulledBackend& hand_;
    clock::time_point next_;
};

// The system's clocks, whose waits with a cut (a decoder's, when it has decoded far enough
// ahead) can be held: a held decoder sleeps on, woken neither by a seek nor by its time, until
// the test lets it run to its next wait. So a decoder kept from running, as a busy machine
// keeps it, stops at exact points of its work.
class HeldDecoderClock final : public platform::TimeSource {
  public:
    Steady steadyNow() override { return std::chrono::steady_clock::now(); }
    void sleepUntil(Steady until) override { std::this_thread::sleep_until(until); }
    void sleepUntil(Steady until, platform::SleepCut& cut) override {
        std::unique_lock lock(mutex_);
        if (!held_) {
            lock.unlock();
            cut.waitUntil(until);
            return;
        }
        const int pass = passes_;
        ++waits_;
        changed_.notify_all();
        while (held_ && passes_ == pass && !cut.isCut())
            changed_.wait_for(lock, std::chrono::milliseconds(1));
    }
    QDateTime now() override { return QDateTime::currentDateTime(); }

    // From the decoder's next wait on, it waits until let go.
    bool hold() {
        std::unique_lock lock(mutex_);
        held_ = true;
        const int waits = waits_;
        return changed_.wait_for(lock, std::chrono::seconds(10), [&] { return waits_ > waits; });
    }
    // The held decoder does what it can (takes a seek, decodes while the ring has room) up to
    // its next wait.
    bool runToNextWait() {
        std::unique_lock lock(mutex_);
        const int waits = waits_;
        ++passes_;
        changed_.notify_all();
        return changed_.wait_for(lock, std::chrono::seconds(10), [&] { return waits_ > waits; });
    }
    void letGo() {
        std::lock_guard lock(mutex_);
        held_ = false;
        changed_.notify_all();
    }

  private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool held_ = false;
    int passes_ = 0;
    int waits_ = 0;
};

// The two players of the engine that a deck plays on, behind the calls the test makes.
struct Player {
    virtual ~Player() = default;
    virtual void seek(double seconds) = 0;
    virtual void play() = 0;
    virtual void pause() = 0;
    virtual double position() const = 0;
    virtual void setRate(double rate, bool pitchLock) = 0;
    // Frames the position reads past the last frame heard.
    virtual int positionLead() const = 0;
};

struct FilePlayer final : Player {
    AudioFilePlayer p;
    explicit FilePlayer(const QString& path) { EXPECT_TRUE(p.loadFile(path, 2)); }
    void seek(double s) override { p.setCurrentTime(s); }
    void play() override { p.play(); }
    void pause() override { p.pause(); }
    double position() const override { return p.currentTime(); }
    void setRate(double rate, bool pitchLock) override {
        p.setTimePitchUnit(pitchLock ? AudioFilePlayer::kPitchLockUnit
                                     : AudioFilePlayer::kVarispeedUnit);
        p.setTimeRate(rate);
    }
    int positionLead() const override { return 1; }  // the next frame to play
};

struct PlainPlayer final : Player {
    QString error;
    PlainFilePlayer p;
    explicit PlainPlayer(const QString& path) : p(path, error) {
        EXPECT_TRUE(error.isEmpty());
        p.setEnableRate(true);
    }
    void seek(double s) override { p.setCurrentTime(s); }
    void play() override { p.play(); }
    void pause() override { p.pause(); }
    double position() const override { return p.currentTime(); }
    void setRate(double rate, bool) override { p.setRate(rate); }
    int positionLead() const override { return 0; }  // the frame playing
};

class AudioSeekWhilePlayingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto backend = std::make_unique<HandPulledBackend>();
        hand = backend.get();
        AudioEngine::instance().setBackend(std::move(backend));
        ASSERT_TRUE(audiotest::writeRamp(ramp(), 12.0));
    }
    void TearDown() override {
        AudioEngine::instance().setBackend(std::make_unique<NullAudioBackend>());
    }
    QString ramp() const { return dir.filePath(QStringLiteral("r.wav")); }
    std::unique_ptr<Player> makePlayer(bool plain) const {
        if (plain) return std::make_unique<PlainPlayer>(ramp());
        return std::make_unique<FilePlayer>(ramp());
    }

    // Starts `p` at `from` and plays until the device hears it, then `seconds` more.
    void start(Player& p, Device& device, Heard& heard, double from, double seconds) {
        p.seek(from);
        p.play();
        for (int n = 0; n < 500 && (heard.frames() == 0 || heard.silentAt(heard.frames() - 1)); ++n)
            device.pull(heard);
        ASSERT_FALSE(heard.silentAt(heard.frames() - 1)) << "the start was never heard";
        for (double t = 0; t < seconds; t += double(kBlock) / kRate) device.pull(heard);
    }

    QTemporaryDir dir;
    HandPulledBackend* hand = nullptr;

    // A player whose decoder the test holds at exact points, on the hand-pulled device.
    struct HeldRun {
        HeldRun(const AudioSeekWhilePlayingTest& test, bool plain)
            : player(test.makePlayer(plain)), device(*test.hand) {}
        HeldDecoderClock clock;
        const ScopedSeam<platform::TimeSource> clockInstalled{&clock};
        std::unique_ptr<Player> player;
        Device device;
        Heard heard;
    };
};

// The wheel's notches (three 30 ms steps a few blocks apart), a step back, a jump ahead, a
// cue point recalled, and three seeks in a row before the first is heard: each plays on
// without a silent frame, under a crossfade with no click, and ends on the target's own frames
// played in order from it, the position the new one at once and, once the new frames play,
// the frame heard.
TEST_F(AudioSeekWhilePlayingTest, EachSeekPlaysOnAndLandsOnItsTarget) {
    struct Seek {
        double to;
        int blocksAfter;  // blocks pulled before the next seek, or until it is heard
        bool heard;       // checked once the target's frames play (else overtaken)
    };
    const std::vector<Seek> seeks = {{1.03, 3, false}, {1.06, 3, false}, {1.09, 3, true},
                                     {0.6, 8, true},   {6.0, 8, true},   {2.37, 8, true},
                                     {4.0, 0, false},  {4.5, 0, false},  {3.25, 8, true}};
    for (const bool plain : {false, true}) {
        SCOPED_TRACE(plain ? "the plain file player" : "the file player");
        const std::unique_ptr<Player> p = makePlayer(plain);
        Device device(*hand);
        Heard heard;
        start(*p, device, heard, 1.0, 0.2);
        for (std::size_t i = 0; i < seeks.size(); ++i) {
            const Seek& s = seeks[i];
            const std::int64_t at = heard.frames();
            const std::int64_t oldFrame = heard.frameAt(at - 1);
            const auto target = std::int64_t(std::llround(s.to * kRate));
            p->seek(s.to);
            EXPECT_NEAR(p->position(), s.to, 1e-9) << "at once after the seek to " << s.to;
            double lowest = s.to;
            // Heard: the position has moved on from the target by more than the crossfade
            // and a block (it stands at the target until the new frames play).
            const auto landed = [&] { return p->position() > s.to + 0.02; };
            for (int b = 0; b < s.blocksAfter || (s.heard && !landed() && b < 500); ++b) {
                device.pull(heard);
                lowest = std::min(lowest, p->position());
            }
            EXPECT_GE(lowest, s.to) << "the position fell back below the seek to " << s.to;
            if (!s.heard) continue;
            // The new frames, in order from the target, once the crossfade is over.
            const std::int64_t end = heard.frames();
            const std::int64_t last = heard.frameAt(end - 1);
            const std::int64_t firstNew = end - (last - target + 1);
            ASSERT_GE(firstNew, at) << "the seek to " << s.to << " never landed";
            for (std::int64_t k = firstNew + AudioFilePlayer::kModeFadeFrames; k < end; ++k)
                ASSERT_EQ(heard.frameAt(k), target + (k - firstNew))
                    << "the seek to " << s.to << ", " << k - firstNew << " frames after it";
            EXPECT_NEAR(p->position() * kRate, last + p->positionLead(), 1.0) << s.to;
            // A crossfade between the old frames and the new: no step near the jump's size.
            const double jump = std::fabs(double(target - oldFrame)) / 100000.0;
            EXPECT_LT(heard.largestStep(at, end), jump / 32) << "a click at the seek to " << s.to;
        }
        EXPECT_EQ(heard.longestSilence(), 0) << "frames of silence on the device";
    }
}

// A quick burst of seeks ahead of a held-up decoder (held at exact points): the player plays
// on from every frame it has, the older position's and then each overtaken seek's own,
// without a silent frame while any are left, and lands on the newest. The decoder is held for
// longer than the frames kept from before the first seek last.
TEST_F(AudioSeekWhilePlayingTest, ABurstOfSeeksAheadOfTheDecoderPlaysOnFromEveryFrameItHas) {
    struct Step {
        double seekTo;  // 0: none
        bool decode;    // then the decoder runs to its next wait (takes the seeks asked for)
        int blocks;     // then the device pulls as many blocks, the decoder held
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
    };
    const std::vector<Case> cases = {
        // The second seek waits for the decoder while the first one's frames are ready.
        {"a seek waiting for the decoder", {{3.0, true, 0}, {2.01, false, 44}}},
        // The third seek is taken with no room left for its frames, while the first one's
        // bridge plays: the second one's frames are dropped, the first one's kept.
        {"a seek overtaking two",
         {{3.0, true, 0}, {2.01, false, 20}, {0, true, 0}, {2.04, true, 20}}},
    };
    for (const bool plain : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(plain ? "the plain file player: " : "the file player: ") +
                         c.what);
            HeldRun run(*this, plain);
            HeldDecoderClock& clock = run.clock;
            Player* p = run.player.get();
            Device& device = run.device;
            Heard& heard = run.heard;
            start(*p, device, heard, 1.0, 0.3);
            ASSERT_TRUE(clock.hold()) << "the decoder never waited";
            // The ring topped up first: a decoder a busy machine kept back would start the
            // burst with fewer frames than the player holds while it keeps up.
            ASSERT_TRUE(clock.runToNextWait()) << "the decoder never waited";
            double to = 0;
            for (const Step& step : c.steps) {
                if (step.seekTo > 0) p->seek(to = step.seekTo);
                if (step.decode) {
                    ASSERT_TRUE(clock.runToNextWait()) << "the decoder never waited";
                }
                for (int b = 0; b < step.blocks; ++b) device.pull(heard);
            }
            clock.letGo();
            for (int b = 0; b < 500 && p->position() < to + 0.05; ++b) device.pull(heard);
            EXPECT_EQ(heard.longestSilence(), 0) << "frames of silence on the device";
            // The newest seek's frames, in order from it.
            const auto target = std::int64_t(std::llround(to * kRate));
            const std::int64_t end = heard.frames();
            const std::int64_t firstNew = end - (heard.frameAt(end - 1) - target + 1);
            ASSERT_GT(firstNew, 0) << "the seek to " << to << " never landed";
            for (std::int64_t k = firstNew + AudioFilePlayer::kModeFadeFrames; k < end; ++k)
                ASSERT_EQ(heard.frameAt(k), target + (k - firstNew)) << k - firstNew;
        }
    }
}

// A player paused, moved to another place and started again before its decoder has taken the
// move (held up, as a busy machine holds it): nothing of the place it left is heard, only
// silence until the decoder has the new place's frames, which then play in order from it. A
// deck cued and started at once never plays a moment of where it stood.
TEST_F(AudioSeekWhilePlayingTest, AStartAfterASeekWhileStandingPlaysNothingOfThePlaceBefore) {
    for (const bool plain : {false, true}) {
        SCOPED_TRACE(plain ? "the plain file player" : "the file player");
        HeldRun run(*this, plain);
        Heard& heard = run.heard;
        start(*run.player, run.device, heard, 1.0, 0.3);
        run.player->pause();
        for (int b = 0; b < 4; ++b) run.device.pull(heard);
        ASSERT_TRUE(run.clock.hold()) << "the decoder never waited";
        ASSERT_TRUE(run.clock.runToNextWait()) << "the decoder never waited";
        const std::int64_t stood = heard.frames();
        run.player->seek(3.0);
        run.player->play();
        for (int b = 0; b < 10; ++b) run.device.pull(heard);
        for (std::int64_t k = stood; k < heard.frames(); ++k)
            ASSERT_TRUE(heard.silentAt(k))
                << "frame " << heard.frameAt(k) << " of the place before";
        run.clock.letGo();
        for (int b = 0; b < 500 && run.player->position() < 3.05; ++b) run.device.pull(heard);
        const auto target = std::int64_t(std::llround(3.0 * kRate));
        std::int64_t first = stood;
        while (first < heard.frames() && heard.silentAt(first)) ++first;
        ASSERT_LT(first, heard.frames()) << "the new place was never heard";
        for (std::int64_t k = first; k < heard.frames(); ++k)
            ASSERT_EQ(heard.frameAt(k), target + (k - first)) << k - first;
    }
}

// At another rate (through the rate stage, with and without pitch lock) a seek plays on as at
// the file's own, and the position never reads before the target once it is asked for.
TEST_F(AudioSeekWhilePlayingTest, AtAnotherRateASeekPlaysOnToo) {
    struct Case {
        double rate;
        bool pitchLock, plain;
    };
    for (const Case& c : {Case{1.06, false, false}, Case{0.94, true, false},
                          Case{1.0000152, true, false}, Case{1.06, false, true}}) {
        SCOPED_TRACE(std::to_string(c.rate) + (c.pitchLock ? " pitch lock" : "") +
                     (c.plain ? " plain" : ""));
        const std::unique_ptr<Player> p = makePlayer(c.plain);
        p->setRate(c.rate, c.pitchLock);
        Device device(*hand);
        Heard heard;
        start(*p, device, heard, 1.0, 0.3);
        for (const double to : {1.33, 1.36, 0.7, 5.0}) {
            p->seek(to);
            double lowest = to;
            for (int b = 0; b < 8 || (p->position() < to + 0.02 && b < 500); ++b) {
                device.pull(heard);
                lowest = std::min(lowest, p->position());
            }
            EXPECT_GE(lowest, to - 0.001) << "after the seek to " << to;
            EXPECT_GT(p->position(), to + 0.02) << "the seek to " << to << " never played on";
        }
        EXPECT_EQ(heard.longestSilence(), 0) << "frames of silence on the device";
    }
}

// A loop set behind what the decoder holds (its end marked at the frame playing, or ahead of
// it): the player goes back to the loop's start with no silence, and then turns in the loop
// frame by frame.
TEST_F(AudioSeekWhilePlayingTest, ALoopSetBehindTheDecoderJumpsBackWithoutAGap) {
    struct Case {
        const char* what;
        double outAhead;  // the loop's end from the position when it is set
    };
    for (const Case& c :
         {Case{"the end at the frame playing", 0.0}, Case{"the end a little ahead", 0.15}}) {
        SCOPED_TRACE(c.what);
        FilePlayer p(ramp());
        Device device(*hand);
        Heard heard;
        start(p, device, heard, 1.0, 0.5);
        const double in = p.position() - 0.4, out = p.position() + c.outAhead;
        p.p.setLoopIn(in);
        p.p.setLoopOut(out);
        p.p.setLooping(true);
        const std::int64_t set = heard.frames();
        for (int b = 0; b < 150; ++b) device.pull(heard);  // some four turns
        EXPECT_EQ(heard.longestSilence(), 0) << "frames of silence on the device";
        const auto inF = std::int64_t(std::llround(in * kRate));
        const auto outF = std::int64_t(std::llround(out * kRate));
        // The last two turns: each frame the one after the last, back to the start at the end.
        const std::int64_t from = heard.frames() - 2 * (outF - inF);
        ASSERT_GT(from, set);
        for (std::int64_t k = from + 1; k < heard.frames(); ++k) {
            const std::int64_t before = heard.frameAt(k - 1), now = heard.frameAt(k);
            ASSERT_TRUE(now == before + 1 || (before == outF - 1 && now == inF))
                << k - set << " frames after the loop was set: " << before << " then " << now;
        }
        EXPECT_GE(p.position(), in);
        EXPECT_LE(p.position(), out);
    }
}

// An MP3 (of variable bit rate, and mono) sought while it plays, as the wheel and the jump
// buttons seek it, and looped: each seek and each turn of the loop plays on with sound, where
// the decoder's first frames after a seek were silent (an MP3 frame's data begins in the
// frames before it).
TEST_F(AudioSeekWhilePlayingTest, AnMp3SoughtAndLoopedWhilePlayingKeepsSoundOnTheDevice) {
    if (QStandardPaths::findExecutable(QStringLiteral("ffmpeg")).isEmpty())
        GTEST_SKIP() << "ffmpeg is not installed";
    const QString tone = dir.filePath(QStringLiteral("tone.wav"));
    ASSERT_TRUE(audiotest::writeSine(tone, 440, 0.3f, 10.0, 44100));
    for (const char* kind : {"MP3 VBR with a Xing header", "MP3 mono"}) {
        const QString mp3 = dir.filePath(QStringLiteral("tone %1.mp3").arg(QLatin1String(kind)));
        ASSERT_EQ(encodedkinds::encode(tone, *encodedkinds::named(kind), mp3).toStdString(), "");
        for (const bool plain : {false, true}) {
            SCOPED_TRACE(std::string(kind) +
                         (plain ? ", the plain file player" : ", the file player"));
            std::unique_ptr<Player> p;
            if (plain)
                p = std::make_unique<PlainPlayer>(mp3);
            else
                p = std::make_unique<FilePlayer>(mp3);
            Device device(*hand);
            Heard heard;
            start(*p, device, heard, 1.0, 0.2);
            for (const double to : {1.03, 1.06, 1.09, 0.6, 6.0, 2.37}) {
                p->seek(to);
                for (int b = 0; b < 12; ++b) device.pull(heard);
            }
            if (!plain) {
                auto& file = static_cast<FilePlayer&>(*p).p;
                file.setLoopIn(2.5);
                file.setLoopOut(2.9);
                file.setLooping(true);
                for (int b = 0; b < 150; ++b) device.pull(heard);  // some four turns
            }
            EXPECT_EQ(heard.longestSilence(), 0) << "frames of silence on the device";
        }
    }
}

}  // namespace
