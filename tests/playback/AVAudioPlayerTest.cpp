// The AVAudioPlayer engine: its state machine over a recording platform player (end state,
// position that never runs back, rate, volume and pan laws, meters, output routing), and the
// plain platform player on the null device (speed, pan, meters of a sine, device switch).
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <cmath>
#include <memory>

#include "AVEngineTestSupport.h"
#include "platform/AudioTestWav.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/audio/PlainFilePlayer.h"
#include "playback/AUPlayerHost.h"
#include "playback/AVAudioPlayer.h"
#include "support/WaitUntil.h"

namespace {

// A platform player that only records.
struct RecordingPlatform final : SimpleAudioPlayer {
    static inline int released = 0, stoppedWhenReleased = 0;
    ~RecordingPlatform() override {
        ++released;
        stoppedWhenReleased += stops > 0;
    }
    double time = 0, length = 100, speed = 1;
    bool playing = false;
    float gain = -1, panValue = -9;
    double power[2] = {-160, -160};
    int channels = 2, plays = 0, stops = 0;
    std::uint32_t device = 0;
    void setEnableRate(bool) override {}
    void setMeteringEnabled(bool) override {}
    double rate() const override { return speed; }
    void setRate(double r) override { speed = r; }
    bool prepareToPlay() override { return true; }
    bool play() override {
        ++plays;
        return playing = true;
    }
    void pause() override { playing = false; }
    void stop() override {
        ++stops;
        playing = false;
    }
    bool isPlaying() const override { return playing; }
    double duration() const override { return length; }
    double currentTime() const override { return time; }
    void setCurrentTime(double s) override { time = s; }
    void setVolume(float g) override { gain = g; }
    void setPan(float p) override { panValue = p; }
    void updateMeters() override {}
    double averagePowerForChannel(int c) const override { return power[c]; }
    int numberOfChannels() const override { return channels; }
    void setCurrentDevice(std::uint32_t id) override { device = id; }
};

// The host's routing: each role names a device; the mixer's balance refreshes are counted.
struct RoutingHost final : AUPlayerHostDefaults {
    QString playDevice = QStringLiteral("Desk B");
    int panClicks = 0;
    void getDivertOutputProxyKey(QString& role, QString& name, std::int64_t& channel,
                                 std::uint32_t&) override {
        name = role == QLatin1String("outPlay") ? playDevice : role;
        channel = 0;
    }
    void mixerPanClick(bool) override { ++panClicks; }
};

class AVAudioPlayerStates : public ::testing::Test {
  protected:
    void SetUp() override {
        AVAudioPlayer::setPlatformFactoryForTesting([this](const QFileInfo& f, QString& error) {
            if (f.fileName() == QLatin1String("bad.mp3")) {
                error = QStringLiteral("cannot open");
                return std::unique_ptr<SimpleAudioPlayer>();
            }
            auto made = std::make_unique<RecordingPlatform>();
            last = made.get();
            return std::unique_ptr<SimpleAudioPlayer>(std::move(made));
        });
        services.devices = {QStringLiteral("Desk A"), QStringLiteral("Desk B")};
        services.ids = {11, 22};
        player.OpenFile(QFileInfo(QStringLiteral("/music/a.mp3")), 7, false);
    }
    void TearDown() override { AVAudioPlayer::setPlatformFactoryForTesting(nullptr); }

    FakeHostServices services;
    RoutingHost routing;
    ScopedSeam<AUPlayerHost> routed{&routing};
    RecordingPlatform* last = nullptr;
    AVAudioPlayer player;
};

TEST_F(AVAudioPlayerStates, TheEndPausesHalfASecondBeforeItAndReadsAsFinished) {
    player.Play();
    RecordingPlatform other;
    player.PlayerEndedEvent(&other);  // another player's end changes nothing
    EXPECT_TRUE(player.isPlaying());
    EXPECT_EQ(player.GetDuration(), 100.0);

    last->time = 100.0;  // the platform played the file to its end
    player.PlayerEndedEvent(last);
    EXPECT_FALSE(player.isPlaying());
    EXPECT_EQ(player.GetPosition(), 100.0);
    EXPECT_EQ(player.GetDuration(), 99.5);
    EXPECT_DOUBLE_EQ(last->time, 99.5);

    player.SetPosition(10);
    last->time = 10;
    EXPECT_EQ(player.GetPosition(), 10.0);
    EXPECT_EQ(player.GetDuration(), 99.5);  // until the next open
    player.OpenFile(QFileInfo(QStringLiteral("/music/b.mp3")), 8, false);
    EXPECT_EQ(player.GetDuration(), 100.0);
}

TEST_F(AVAudioPlayerStates, AFileWhoseDataStopsEarlyEndsWhereItsSoundStopped) {
    player.Play();
    last->time = 8.0;  // the data ran out at 8 s of the 100 the file states
    player.PlayerEndedEvent(last);
    EXPECT_FALSE(player.isPlaying());
    EXPECT_EQ(player.GetPosition(), 8.0);  // where the stall watch finds it
    EXPECT_EQ(player.GetDuration(), 100.0);
}

TEST_F(AVAudioPlayerStates, PositionNeverRunsBackBetweenSeeks) {
    player.SetPosition(30);
    last->time = 29.98;  // the platform still reports a time before the seek
    EXPECT_EQ(player.GetPosition(), 30.0);
    last->time = 30.05;
    EXPECT_EQ(player.GetPosition(), 30.05);
    last->time = 30.01;
    EXPECT_EQ(player.GetPosition(), 30.05);
    player.SetPosition(5);  // a seek back is taken
    last->time = 5;
    EXPECT_EQ(player.GetPosition(), 5.0);
}

TEST_F(AVAudioPlayerStates, RateIsClampedAndANegativeRateStepsBack) {
    struct Case {
        double at, rate, wantRate, wantAt;
    };
    const Case cases[] = {
        {50, 0.01, 0.04, 50}, {50, 50, 32, 50},     {12, -5, 5, 11.5},   {0.2, -5, 1, 0},
        {50, 0, 0, 50},       {50, 1.06, 1.06, 50}, {50, NAN, 1.06, 50},  // NaN changes nothing
    };
    for (const Case& c : cases) {
        player.SetPosition(c.at);
        last->time = c.at;
        player.SetRate(c.rate);
        EXPECT_DOUBLE_EQ(player.GetRate(), c.wantRate) << c.rate;
        EXPECT_DOUBLE_EQ(last->time, c.wantAt) << c.rate;
    }
}

TEST_F(AVAudioPlayerStates, VolumeAndBalanceLaws) {
    struct Volume {
        std::int64_t v;
        float gain;
    };
    // The squared law has no top (a level lifted above 255 plays louder); a negative level is
    // silent.
    const Volume volumes[] = {{255, 1.0f}, {128, 0.252f}, {64, 0.063f},
                              {0, 0.0f},   {300, 1.384f}, {-255, 0.0f}};
    for (const Volume& c : volumes) {
        player.setVolume(c.v);
        EXPECT_NEAR(last->gain, c.gain, 0.0005) << c.v;
        EXPECT_EQ(player.getVolume(), c.v);
    }
    struct Balance {
        std::int64_t b;
        float pan;
    };
    const Balance balances[] = {{-128, -1.0f}, {-64, -0.25f}, {0, 0.0f},
                                {64, 0.25f},   {128, 1.0f},   {-500, -1.0f}};
    for (const Balance& c : balances) {
        player.setBalance(c.b);
        EXPECT_FLOAT_EQ(last->panValue, c.pan) << c.b;
    }
    player.OpenFile(QFileInfo(), 0, false);
    player.setVolume(90);  // no file: only kept
    EXPECT_EQ(player.getVolume(), 90);
}

TEST_F(AVAudioPlayerStates, MeterLawAndChannels) {
    const std::pair<double, std::int64_t> law[] = {
        {0, 255},  {-1, 227}, {-3, 180}, {-6, 127}, {-6.9, 127}, {-12, 64},
        {-20, 25}, {-48, 1},  {-49, 0},  {-500, 0}, {NAN, 0},
    };
    for (const auto& [db, level] : law) EXPECT_EQ(AVAudioPlayer::levelOfDecibels(db), level) << db;

    std::int64_t l = -1, r = -1;
    last->power[0] = -6;
    last->power[1] = -12;
    player.GetSoundLevelMeterInfo(l, r);
    EXPECT_EQ(l, 0);  // not playing
    EXPECT_EQ(r, 0);
    player.Play();
    player.GetSoundLevelMeterInfo(l, r);
    EXPECT_EQ(l, 127);
    EXPECT_EQ(r, 64);
    last->channels = 1;  // a mono file meters the same on both sides
    player.GetSoundLevelMeterInfo(l, r);
    EXPECT_EQ(r, 127);
}

TEST_F(AVAudioPlayerStates, FirstPlayRoutesOnceAndRefreshesTheBalance) {
    player.Play();
    EXPECT_EQ(last->device, 22u);
    EXPECT_TRUE(player.outputSet);
    EXPECT_EQ(player.outputDeviceName, QStringLiteral("outPlay"));
    EXPECT_EQ(routing.panClicks, 1);
    player.Stop();
    player.Play();
    EXPECT_EQ(routing.panClicks, 1);  // a device is applied: no second routing

    // A device name that no row carries applies nothing: the next play routes again.
    routing.playDevice = QStringLiteral("Gone");
    player.OpenFile(QFileInfo(QStringLiteral("/music/c.mp3")), 9, false);
    player.Play();
    EXPECT_FALSE(player.outputSet);
    EXPECT_EQ(last->device, 0u);
    player.Play();
    EXPECT_EQ(routing.panClicks, 3);
}

TEST_F(AVAudioPlayerStates, SwitchingTheDeviceKeepsPlayingOrPaused) {
    player.Play();
    const int plays = last->plays;
    player.SetOutput(QStringLiteral("Desk A"), 0);
    EXPECT_EQ(last->device, 11u);
    EXPECT_TRUE(last->playing);
    EXPECT_EQ(last->plays, plays + 1);  // once, not once per matching row
    player.Stop();
    player.SetOutput(QStringLiteral("Desk B"), 0);
    EXPECT_EQ(last->device, 22u);
    EXPECT_FALSE(last->playing);
}

TEST_F(AVAudioPlayerStates, UnloadingAndAFailedOpenLeaveItEmpty) {
    player.Play();
    player.SetPosition(20);
    const int released = RecordingPlatform::released;
    const int stopped = RecordingPlatform::stoppedWhenReleased;
    player.OpenFile(QFileInfo(), 0, false);
    EXPECT_EQ(RecordingPlatform::released, released + 1);  // stopped, then released
    EXPECT_EQ(RecordingPlatform::stoppedWhenReleased, stopped + 1);
    EXPECT_FALSE(player.isPlaying());
    EXPECT_EQ(player.GetPosition(), 0.0);
    EXPECT_EQ(player.GetDuration(), 0.0);
    EXPECT_EQ(player.dbRecord(), 0);

    player.OpenFile(QFileInfo(QStringLiteral("/music/bad.mp3")), 3, false);
    EXPECT_EQ(player.platformPlayer(), nullptr);
    EXPECT_EQ(player.GetDuration(), 0.0);
    EXPECT_EQ(player.dbRecord(), 3);
    player.Play();  // nothing to play: no effect
    EXPECT_FALSE(player.isPlaying());
}

// ---- the plain platform player on the null device ----

class PlainFilePlayerOnNull : public ::testing::Test {
  protected:
    void SetUp() override {
        auto made = std::make_unique<NullAudioBackend>(
            std::vector<AudioDeviceInfo>{{1, QStringLiteral("Null A"), 2},
                                         {2, QStringLiteral("Null B"), 2}},
            512);
        backend = made.get();
        AudioEngine::instance().setBackend(std::move(made));
    }
    void TearDown() override {
        AudioEngine::instance().setBackend(std::make_unique<NullAudioBackend>());
    }
    QString sine(const char* name, int channels, float amplitude, double seconds) {
        const QString path = dir.filePath(QLatin1String(name));
        EXPECT_TRUE(audiotest::writeFloatWav(
            path, 48000, channels, std::int64_t(seconds * 48000), [&](std::int64_t n, int) {
                return amplitude * float(std::sin(2 * M_PI * 440 * n / 48000));
            }));
        return path;
    }
    QTemporaryDir dir;
    NullAudioBackend* backend = nullptr;
};

TEST_F(PlainFilePlayerOnNull, MetersASineByItsPowerOnBothSidesOfAMonoFile) {
    QString error;
    PlainFilePlayer p(sine("mono.wav", 1, 0.5f, 3), error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_EQ(p.numberOfChannels(), 1);
    EXPECT_NEAR(p.duration(), 3.0, 0.01);
    p.setMeteringEnabled(true);
    p.play();
    ASSERT_TRUE(waitUntil([&] { return p.currentTime() > 0.3; }));
    p.updateMeters();
    // A sine of half full scale: its power is 9 dB under full scale. One block of 512 frames
    // holds no whole number of its periods, so a block's power lies within 0.2 dB of -9.03,
    // either side of -9: the level cuts the decibels to whole ones toward zero first.
    const double left = p.averagePowerForChannel(0);
    EXPECT_NEAR(left, -9.03, 0.2);
    EXPECT_NEAR(p.averagePowerForChannel(1), -9.03, 0.2);
    EXPECT_EQ(AVAudioPlayer::levelOfDecibels(left), left <= -9 ? 90 : 101);
}

TEST_F(PlainFilePlayerOnNull, SpeedPanAndDeviceSwitch) {
    QString error;
    PlainFilePlayer p(sine("st.wav", 2, 0.5f, 20), error);
    ASSERT_TRUE(error.isEmpty());
    p.setEnableRate(true);
    p.setRate(2.0);
    p.setPan(-1.0f);  // all left
    p.play();
    ASSERT_TRUE(waitUntil([&] { return backend->framesRendered(1) > 48000 / 2; }));
    // Twice the speed: the file advances two frames for each frame the device plays.
    const double played = double(backend->framesRendered(1)) / 48000;
    EXPECT_NEAR(p.currentTime() / played, 2.0, 0.25);
    EXPECT_GT(backend->channelPeak(1, 0), 0.4f);
    EXPECT_EQ(backend->channelPeak(1, 1), 0.0f);

    p.setCurrentDevice(2);
    const std::int64_t before = backend->framesRendered(2);
    ASSERT_TRUE(waitUntil([&] { return backend->framesRendered(2) > before + 4800; }));
    EXPECT_EQ(p.attachedDevice(), 2u);
    EXPECT_TRUE(p.isPlaying());
    p.pause();
    // A block the device was rendering as the pause came still counts; no more play after it.
    const double at = p.currentTime();
    // The device renders on: a player that played on would be heard for what it renders.
    const std::int64_t paused = backend->framesRendered(2);
    ASSERT_TRUE(waitUntil([&] { return backend->framesRendered(2) > paused + 7200; }, 30000));
    EXPECT_NEAR(p.currentTime(), at, 0.05);
}

TEST_F(PlainFilePlayerOnNull, AFileThatIsNoAudioIsRefused) {
    const QString path = dir.filePath(QStringLiteral("x*temp.mp3"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not audio at all");
    f.close();
    QString error;
    PlainFilePlayer p(path, error);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(p.play());
    EXPECT_TRUE(QFileInfo::exists(path));  // never renamed
}

}  // namespace
