// The Audio Unit player behind MyPlayer, on the engine's null devices: loading with the
// queue of deferred calls, the hand-over, the laws it applies, and its output routing.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <chrono>
#include <functional>

#include "platform/AudioTestWav.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/AudioFilePlayer.h"
#include "platform/audio/NullAudioBackend.h"
#include "playback/AUPlayer.h"
#include "playback/AUPlayerHost.h"
#include "support/IdlePlayer.h"
#include "support/WaitUntil.h"

namespace {

// Records what reaches it, as a movie player of the slot would receive it.
class RecordingPlayer : public IdlePlayer {
  public:
    QStringList calls;
    void OpenFile(const QFileInfo& f, std::int64_t r, bool k) override {
        calls << QStringLiteral("OpenFile %1 %2 %3").arg(f.fileName()).arg(r).arg(k);
    }
    void Play() override { calls << QStringLiteral("Play"); }
    void setBalance(std::int64_t b) override { calls << QStringLiteral("setBalance %1").arg(b); }
    void SetOutput(const QString& r, std::int64_t) override {
        calls << QStringLiteral("SetOutput ") + r;
    }
    void SetPosition(double s) override { calls << QStringLiteral("SetPosition %1").arg(s); }
    void setVolume(std::int64_t v) override { calls << QStringLiteral("setVolume %1").arg(v); }
    void Stop() override { calls << QStringLiteral("Stop"); }
    // The length of the file it opened; -1 as the movie player tells a file it cannot open.
    double GetDuration() override { return length; }
    double length = 12;
};

class FakeHost : public AUPlayerHostDefaults {
  public:
    void getDivertOutputProxyKey(QString& role, QString& deviceName, std::int64_t& channel,
                                 std::uint32_t&) override {
        if (role == QLatin1String("outPlay")) {
            deviceName = outPlayDevice;
            channel = outPlayPair;
        } else if (role == QLatin1String("outCue")) {
            deviceName = outCueDevice;
            channel = outCuePair;
        } else {
            deviceName = role;
            channel = 0;
        }
    }
    MyPlayer* moviePlayer(int) override { return movie; }
    bool discreteOutput() override { return discrete; }
    bool currentDeckIsLeft() override { return leftIsCurrent; }
    void mixerPanClick(bool) override { ++panClicks; }
    double segueTimeSeconds(std::int64_t record) override { return record == 7 ? 185.5 : 0; }

    QString outPlayDevice = QStringLiteral("Speakers");
    QString outCueDevice = QStringLiteral("Interface");
    std::int64_t outPlayPair = 0, outCuePair = 0;
    MyPlayer* movie = nullptr;
    bool discrete = false;
    bool leftIsCurrent = true;
    int panClicks = 0;
};

class AUPlayerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        setDevices({{1, QStringLiteral("Speakers"), 2}, {2, QStringLiteral("Interface"), 8}});
        Seam<AUPlayerHost>::install(&host);
        ASSERT_TRUE(audiotest::writeSine(path("a.wav"), 440, 0.5f, 3.0));
        ASSERT_TRUE(audiotest::writeSine(path("b.wav"), 440, 0.5f, 2.0));
    }
    void TearDown() override {
        Seam<AUPlayerHost>::install(nullptr);
        AudioEngine::instance().setBackend(std::make_unique<NullAudioBackend>());
    }
    void setDevices(std::vector<AudioDeviceInfo> devices) {
        auto backend = std::make_unique<NullAudioBackend>(std::move(devices));
        null = backend.get();
        AudioEngine::instance().setBackend(std::move(backend));
    }
    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    QFileInfo file(const char* name) const { return QFileInfo(path(name)); }
    void loadAndWait(AUPlayer& player, const char* name, std::int64_t record = 1,
                     bool keylock = false) {
        player.OpenFile(file(name), record, keylock);
        ASSERT_TRUE(waitUntil([&] { return !player.isLoading(); }));
    }

    QTemporaryDir dir;
    FakeHost host;
    NullAudioBackend* null = nullptr;
};

TEST_F(AUPlayerTest, CallsDuringTheLoadAreQueuedAndReplayedInOrder) {
    AUPlayer player;
    player.OpenFile(file("a.wav"), 3, false);
    EXPECT_TRUE(player.isLoading());
    EXPECT_EQ(player.GetDuration(), 999999.0);
    player.Play();
    player.SetPosition(1.5);
    player.setVolume(100);
    player.Stop();
    player.Play();
    EXPECT_EQ(player.queuedCommands(),
              (QStringList{"play", "setPosition\t1.5", "setVolume\t100", "stop", "play"}));
    EXPECT_FALSE(player.platformPlayer()->playing());  // untouched until the replay
    EXPECT_EQ(player.getVolume(), 0);                  // stored values change at the replay
    ASSERT_TRUE(waitUntil([&] { return !player.isLoading(); }));
    EXPECT_TRUE(player.queuedCommands().isEmpty());
    EXPECT_TRUE(player.isPlaying());
    EXPECT_EQ(player.getVolume(), 100);  // the queued volume wins over the load's 255
    EXPECT_NEAR(player.GetDuration(), 3.0, 1e-6);
    EXPECT_GE(player.GetPosition(), 1.5);
    EXPECT_EQ(player.dbRecord(), 3);
}

TEST_F(AUPlayerTest, DurationWhileLoadingIsTheSegueTime) {
    AUPlayer player;
    player.OpenFile(file("a.wav"), 7, false);
    EXPECT_EQ(player.GetDuration(), 185.5);
    ASSERT_TRUE(waitUntil([&] { return !player.isLoading(); }));
    EXPECT_NEAR(player.GetDuration(), 3.0, 1e-6);
}

TEST_F(AUPlayerTest, ASecondOpenDuringTheLoadRunsAfterTheFirst) {
    AUPlayer player;
    player.OpenFile(file("a.wav"), 1, false);
    player.setVolume(50);
    player.OpenFile(file("b.wav"), 2, true);
    player.setVolume(70);
    ASSERT_TRUE(waitUntil([&] { return player.dbRecord() == 2; }));
    // The first load is over; the entry after the second open waits for the second load.
    if (player.isLoading()) {
        EXPECT_EQ(player.queuedCommands(), QStringList{"setVolume\t70"});
    }
    ASSERT_TRUE(waitUntil([&] { return !player.isLoading(); }));
    EXPECT_EQ(player.platformPlayer()->file(), path("b.wav"));
    EXPECT_TRUE(player.isPitchLocked());
    EXPECT_EQ(player.getVolume(), 70);
    EXPECT_NEAR(player.GetDuration(), 2.0, 1e-6);
}

TEST_F(AUPlayerTest, AnUnloadDuringTheLoadDropsItAndTheStaleLoaderStaysAway) {
    AUPlayer player;
    player.OpenFile(file("a.wav"), 1, false);
    player.Play();
    player.OpenFile(QFileInfo(), 0, false);
    EXPECT_FALSE(player.isLoading());
    EXPECT_TRUE(player.queuedCommands().isEmpty());
    EXPECT_EQ(player.dbRecord(), 0);
    AudioFilePlayer* empty = player.platformPlayer();
    waitUntil([] { return false; }, 300);  // let the abandoned loader finish
    EXPECT_EQ(player.platformPlayer(), empty);
    EXPECT_FALSE(empty->loaded());
    EXPECT_FALSE(player.isPlaying());
    EXPECT_EQ(player.GetDuration(), 0.0);
}

TEST_F(AUPlayerTest, AMissingFileLoadsNothing) {
    AUPlayer player;
    player.OpenFile(file("missing.wav"), 4, false);
    EXPECT_FALSE(player.isLoading());
    EXPECT_EQ(player.GetDuration(), 0.0);
    EXPECT_EQ(player.dbRecord(), 4);
}

TEST_F(AUPlayerTest, AFileTheEngineCannotPlayGoesToTheMoviePlayerWithTheQueue) {
    QFile junk(path("junk.mp3"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write(QByteArray(2048, '\x01'));
    junk.close();
    RecordingPlayer movie;
    host.movie = &movie;
    AUPlayer player(4);
    player.OpenFile(file("junk.mp3"), 9, true);
    player.setVolume(30);
    player.OpenFile(file("b.wav"), 2, false);  // the replay on the movie player goes on
    player.Play();
    ASSERT_TRUE(waitUntil([&] { return !player.isLoading(); }));
    EXPECT_EQ(movie.calls,
              (QStringList{"OpenFile junk.mp3 9 1", "setVolume 30", "OpenFile b.wav 2 0", "Play"}));
    EXPECT_EQ(player.GetDuration(), 0.0);
    EXPECT_EQ(player.dbRecord(), 0);
    // Without a movie player, or with one that cannot open it either, the open fails: the
    // load still ends, and the length reads as the failed open's code, not as the 999999 the
    // open began with.
    movie.length = -1;
    AUPlayer refused(4);
    refused.OpenFile(file("junk.mp3"), 9, false);
    ASSERT_TRUE(waitUntil([&] { return !refused.isLoading(); }));
    EXPECT_LT(refused.GetDuration(), 0);
    host.movie = nullptr;
    AUPlayer alone;
    alone.OpenFile(file("junk.mp3"), 9, false);
    alone.setVolume(30);
    ASSERT_TRUE(waitUntil([&] { return !alone.isLoading(); }));
    EXPECT_LT(alone.GetDuration(), 0);
    EXPECT_EQ(alone.getVolume(), 30);
}

TEST_F(AUPlayerTest, Mp3LengthTakesTheShorterViewAndTheFileIsNeverChanged) {
    // A WAV stream in a file named .mp3 with the gapless key in its first bytes.
    ASSERT_TRUE(audiotest::writeSine(path("t.mp3"), 440, 0.5f, 2.0));
    {
        QFile f(path("t.mp3"));
        ASSERT_TRUE(f.open(QIODevice::Append));
        f.write("iTunSMPB 00000000 00000210 00000000");
    }
    QFile before(path("t.mp3"));
    ASSERT_TRUE(before.open(QIODevice::ReadOnly));
    const QByteArray bytes = before.readAll();
    before.close();
    const QDateTime mtime = QFileInfo(path("t.mp3")).lastModified();

    for (double second : {1.7, 2.5}) {
        AUPlayer player;
        player.setLengthCheckForTesting([second](const QFileInfo&) { return second; });
        loadAndWait(player, "t.mp3");
        EXPECT_NEAR(player.GetDuration(), std::min(second, 2.0), 1e-6);
        EXPECT_NEAR(player.GetDurationUncorrected(), 2.0, 1e-6);
    }
    QFile after(path("t.mp3"));
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), bytes);
    EXPECT_EQ(QFileInfo(path("t.mp3")).lastModified(), mtime);
}

TEST_F(AUPlayerTest, EndGuardStopsAtTheCorrectedLength) {
    ASSERT_TRUE(audiotest::writeSine(path("e.mp3"), 440, 0.5f, 2.0));
    AUPlayer player;
    player.setLengthCheckForTesting([](const QFileInfo&) { return 1.0; });
    loadAndWait(player, "e.mp3");
    EXPECT_EQ(player.GetPosition(), 0.0);
    player.SetPosition(1.2);
    player.Play();
    EXPECT_EQ(player.GetPosition(), 1.0);  // answers the length and pauses
    EXPECT_FALSE(player.isPlaying());
    EXPECT_LE(player.GetDuration(), player.GetPosition());  // the host's end test
}

TEST_F(AUPlayerTest, VolumeBalanceAndEqualiserReachTheEngine) {
    AUPlayer player;
    loadAndWait(player, "a.wav");
    AudioFilePlayer* p = player.platformPlayer();
    EXPECT_FLOAT_EQ(float(p->outputVolume()), 1.0f);
    EXPECT_EQ(player.getVolume(), 255);
    player.setVolume(128);
    EXPECT_NEAR(p->outputVolume(), 0.252, 5e-4);
    player.setVolume(200);
    player.setPitchLock(true);
    EXPECT_NEAR(p->outputVolume(), 0.677, 5e-4);
    EXPECT_EQ(p->timePitchUnit(), AudioFilePlayer::kPitchLockUnit);
    player.setBalance(64);
    EXPECT_FLOAT_EQ(float(p->pan()), 0.25f);
    // The time-stretch unit lifts bass and treble even with the knobs flat.
    player.setBassAndTreble(0, 0, 0);
    const audiolaws::EqGains lifted = p->eqGains();
    const std::pair<int, double> bands[] = {{0, 7},  {1, 1.774},  {2, 0.788},  {3, 0.443}, {4, 0},
                                            {28, 0}, {29, 0.788}, {30, 1.774}, {31, 3}};
    for (auto [band, gain] : bands) EXPECT_NEAR(lifted[band], gain, 1e-3) << band;
    player.setPitchLock(false);
    EXPECT_EQ(p->eqGains(), audiolaws::EqGains{});
    player.setPitchLock(true);
    std::int64_t b = 9, t = 9, m = 9;
    player.getBassAndTreble(b, t, m);
    EXPECT_EQ(b, 0);
    EXPECT_EQ(t, 0);
    EXPECT_EQ(m, 0);
    player.setBassAndTreble(0, 1, 0);
    EXPECT_NEAR(p->eqGains()[0], 7, 1e-9);
    // A new file keeps the stored equaliser without passing it on.
    player.setBassAndTreble(500, 0, 0);
    loadAndWait(player, "b.wav");
    player.getBassAndTreble(b, t, m);
    EXPECT_EQ(b, 500);
    EXPECT_EQ(player.platformPlayer()->eqGains()[0], 0.0);
}

TEST_F(AUPlayerTest, RateLimitsAndStepsBack) {
    AUPlayer player;
    loadAndWait(player, "a.wav", 1, true);
    const std::pair<double, double> locked[] = {{0.03, 0}, {1.0, 1.0000152}, {40, 32}, {0.5, 0.5}};
    for (auto [in, out] : locked) {
        player.SetRate(in);
        EXPECT_DOUBLE_EQ(player.GetRate(), out) << in;
    }
    player.setPitchLock(false);
    player.SetPosition(2.0);
    player.SetRate(-2);
    EXPECT_NEAR(player.GetPosition(), 1.8, 1e-9);
    EXPECT_DOUBLE_EQ(player.GetRate(), 2);
    player.SetPosition(0.1);
    player.SetRate(-2);
    EXPECT_EQ(player.GetPosition(), 0.0);
    EXPECT_EQ(player.GetRate(), 0.0);
}

TEST_F(AUPlayerTest, SelectionsInEitherOrder) {
    AUPlayer player;
    loadAndWait(player, "a.wav");
    player.SetSelectionLength(999);
    EXPECT_NEAR(player.platformPlayer()->loopOut(), 3.0, 1e-6);
    player.SetSelectionStart(30);
    EXPECT_DOUBLE_EQ(player.platformPlayer()->loopOut(), 1029);
    player.SetSelectionNone();
    player.SetSelectionStart(1);
    EXPECT_EQ(player.GetSelectionStart(), 1.0);
    EXPECT_NEAR(player.platformPlayer()->loopOut(), 3.0, 1e-6);  // only the start moved
    player.SetSelectionLength(0.5);
    EXPECT_DOUBLE_EQ(player.GetSelectionLength(), 0.5);
    player.SetSelectionStart(2);
    EXPECT_DOUBLE_EQ(player.platformPlayer()->loopOut(), 2.5);
}

TEST_F(AUPlayerTest, PlaysPausesLoopsAndEndsOnTheDevice) {
    AUPlayer player;
    loadAndWait(player, "b.wav");
    player.Play();
    EXPECT_TRUE(player.isOutputSet());
    EXPECT_EQ(host.panClicks, 1);
    ASSERT_TRUE(waitUntil([&] { return player.GetPosition() > 0.2; }));
    std::int64_t left = 0, right = 0;
    player.GetSoundLevelMeterInfo(left, right);
    EXPECT_EQ(left, 127);  // a sine at half scale
    EXPECT_EQ(right, 127);
    player.Stop();
    EXPECT_FALSE(player.isPlaying());
    // A block the device was rendering as the stop came still counts; no more play after it.
    const double held = player.GetPosition();
    // The device renders on: a player that played on would move by what it renders.
    const std::int64_t stopped = null->framesRendered(1);
    ASSERT_TRUE(waitUntil([&] { return null->framesRendered(1) > stopped + 9600; }));
    EXPECT_NEAR(player.GetPosition(), held, 0.05);
    player.GetSoundLevelMeterInfo(left, right);
    EXPECT_EQ(left, 0);
    // A loop keeps the position inside it.
    player.SetSelectionStart(0.5);
    player.SetSelectionLength(0.25);
    player.SetPlaySelection(true);
    player.SetLooping(true);
    player.SetPosition(0.5);
    player.Play();
    EXPECT_EQ(host.panClicks, 1);  // routed once only
    for (int i = 0; i < 20; ++i) {
        waitUntil([] { return false; }, 20);
        const double t = player.GetPosition();
        EXPECT_GE(t, 0.5);
        EXPECT_LE(t, 0.8);
    }
    // Leaving the loop plays on to the end, where the host's end test fires.
    player.SetSelectionNone();
    player.SetPosition(1.8);
    ASSERT_TRUE(waitUntil([&] { return !player.isPlaying(); }));
    EXPECT_LE(player.GetDuration(), player.GetPosition());
}

// The names are those the output choices list (Speakers, Speakers 2, Speakers 3), so the
// third of three devices of one name can be chosen too.
TEST_F(AUPlayerTest, DuplicateDeviceNamesAreNumbered) {
    setDevices({{1, QStringLiteral("Speakers"), 2},
                {2, QStringLiteral("Speakers"), 8},
                {3, QStringLiteral("Speakers"), 2},
                {4, QStringLiteral("A 2"), 2},
                {5, QStringLiteral("A"), 2},
                {6, QStringLiteral("A"), 2}});
    AUPlayer player;
    const std::pair<const char*, std::uint32_t> cases[] = {
        {"Speakers 2", 2}, {"Speakers 3", 3}, {"Speakers", 1}, {"A 3", 6}, {"A", 5}, {"A 2", 4}};
    for (auto [name, id] : cases) {
        player.SetOutput(QString::fromLatin1(name), 0);
        EXPECT_EQ(player.platformPlayer()->currentDeviceID(), id) << name;
        EXPECT_TRUE(player.isOutputSet());
    }
    // A name that matches nothing leaves the device and the flag as they were.
    player.SetOutput(QStringLiteral("Gone"), 0);
    EXPECT_EQ(player.platformPlayer()->currentDeviceID(), 4u);
}

TEST_F(AUPlayerTest, ChannelPairsBecomeChannelMaps) {
    struct Case {
        const char* device;
        std::int64_t pair;
        std::vector<int> map;
    };
    const Case cases[] = {
        {"Interface", 1, {-1, -1, 0, 1, -1, -1, -1, -1}},
        {"Interface", 0, {0, 1, -1, -1, -1, -1, -1, -1}},
        {"Speakers", 3, {-1, -1, -1, -1, -1, -1, 0, 1}},
        {"Interface", -1, {0, 1, -1, -1, -1, -1, -1, -1}},
    };
    for (const auto& c : cases) {
        AUPlayer player;
        host.outPlayDevice = QString::fromLatin1(c.device);
        host.outPlayPair = c.pair;
        player.SetOutput(QStringLiteral("outPlay"), 5);  // the configured pair, not 5
        EXPECT_EQ(player.platformPlayer()->channelMap(), c.map) << c.device << " " << c.pair;
    }
    // Sound reaches the pair on the device.
    host.outPlayDevice = QStringLiteral("Interface");
    host.outPlayPair = 1;
    AUPlayer player;
    loadAndWait(player, "a.wav");
    player.Play();
    ASSERT_TRUE(waitUntil([&] { return null->channelPeak(2, 2) > 0.4f; }));
    EXPECT_EQ(null->channelPeak(2, 0), 0.0f);
}

// Whichever player routes first, the pairs of every output are opened on their device: the
// cue deck starting on 3+4 beside the program deck on air never reopens the device's stream
// (a reopening is a gap on air).
TEST_F(AUPlayerTest, TheFirstPlayerOnADeviceOpensThePairsOfEveryOutput) {
    host.outCuePair = 1;
    host.outPlayDevice = host.outCueDevice = QStringLiteral("Interface");
    AUPlayer program, cue;
    loadAndWait(program, "a.wav");
    loadAndWait(cue, "b.wav");
    program.Play();
    ASSERT_TRUE(waitUntil([&] { return null->channelPeak(2, 0) > 0.4f; }));
    cue.SetOutput(QStringLiteral("outCue"), 0);
    cue.Play();
    ASSERT_TRUE(waitUntil([&] { return null->channelPeak(2, 2) > 0.4f; }));
    EXPECT_EQ(null->streamsOpened(2), 1);
    EXPECT_EQ(AudioEngine::instance().streamChannels(2), 4);
}

TEST_F(AUPlayerTest, RoutingWaitsForTheLoadAndFollowsTheCurrentDeck) {
    AUPlayer player;
    player.OpenFile(file("a.wav"), 1, false);
    player.SetOutput(QStringLiteral("outCue"), 0);
    EXPECT_EQ(player.queuedCommands(), QStringList{"setOutput\toutCue\t0"});
    EXPECT_EQ(player.platformPlayer()->currentDeviceID(), 0u);
    ASSERT_TRUE(waitUntil([&] { return !player.isLoading(); }));
    EXPECT_EQ(player.platformPlayer()->currentDeviceID(), 2u);
    // Under discrete output, a player started while the right deck is current goes to cue.
    host.discrete = true;
    host.leftIsCurrent = false;
    loadAndWait(player, "b.wav");
    player.Play();
    EXPECT_EQ(player.lastOutputRole(), QStringLiteral("outCue"));
    EXPECT_EQ(player.platformPlayer()->currentDeviceID(), 2u);
}

}  // namespace
