// The movie engine: which files it takes, its length correction, rate and pitch-lock law,
// volume law, routing, levels from the sample block, and unloading.
#include <gtest/gtest.h>

#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cmath>

#include "core/encodedecode_typecodes.h"
#include "platform/AudioTestWav.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/AudioFilePlayer.h"
#include "platform/audio/NullAudioBackend.h"
#include "playback/AUPlayerHost.h"
#include "playback/QTAudioPlayer.h"
#include "support/EncodedKinds.h"

namespace {

class RoutingHost : public AUPlayerHostDefaults {
  public:
    void showHostWindowUnseen() override { ++unseenShows; }
    int unseenShows = 0;
    void getDivertOutputProxyKey(QString& role, QString& deviceName, std::int64_t& channel,
                                 std::uint32_t&) override {
        deviceName = role == QLatin1String("outPlay") ? QStringLiteral("Speakers") : QString();
        channel = 0;
    }
    void mixerPanClick(bool) override { ++panClicks; }
    int panClicks = 0;
};

class MoviePlayerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        AudioEngine::instance().setBackend(std::make_unique<NullAudioBackend>(
            std::vector<AudioDeviceInfo>{{1, QStringLiteral("Speakers"), 2}}));
        Seam<AUPlayerHost>::install(&host);
        ASSERT_TRUE(audiotest::writeSine(path("a.wav"), 440, 0.5f, 3.0));
    }
    void TearDown() override {
        QTAudioPlayer::setNativeLengthForTesting({});
        AVGetSamples::shared().Kill();
        Seam<AUPlayerHost>::install(nullptr);
    }
    QString path(const QString& name) const { return dir.filePath(name); }
    QString path(const char* name) const { return path(QString::fromLatin1(name)); }
    QFileInfo touch(const QString& name) {
        QFile f(path(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        return QFileInfo(path(name));
    }
    QTemporaryDir dir;
    RoutingHost host;
};

TEST_F(MoviePlayerTest, AcceptsByExtensionThenByTypeCode) {
    struct Case {
        const char* name;
        const char* type;
        bool accepted;
    };
    const Case cases[] = {{"song.MP3", "", true},      {"clip.mkv", "", true},
                          {"song.xyz", "MPG3", false}, {"noext1", "MPG3", true},
                          {"noext2", "M4A ", true},    {"noext3", "TEXT", false}};
    for (const Case& c : cases) {
        const QFileInfo f = touch(QString::fromLatin1(c.name));
        if (*c.type) encodedecode::MacType(f, QString::fromLatin1(c.type));
        if (*c.type && encodedecode::MacType(f) != QLatin1String(c.type)) continue;  // no xattrs
        EXPECT_EQ(QTAudioPlayer::accepts(f), c.accepted) << c.name;
    }
}

TEST_F(MoviePlayerTest, RefusedOrMissingFilesLeaveTheDurationAtZeroOrMinusOne) {
    QTAudioPlayer p;
    p.OpenFile(touch(QStringLiteral("x.xyz")), 3, false);
    EXPECT_EQ(p.GetDuration(), 0.0);
    p.OpenFile(touch(QStringLiteral("broken.mp3")), 3, false);  // no audio in it
    EXPECT_EQ(p.GetDuration(), -1.0);
    EXPECT_EQ(p.GetPosition(), 0.0);
    EXPECT_EQ(p.baseWidth(), 0);
    EXPECT_EQ(p.baseHeight(), 0);
}

// The import takes any file whose content gives a length: a file of a name outside the list
// opens by its content (Opus, Opus in Matroska, Vorbis as ".oga", WavPack, TTA, an MP3 under a
// name of its own), and one whose content does not open is refused as before.
TEST_F(MoviePlayerTest, AFileOfANameOutsideTheListPlaysWhenItsContentOpens) {
    if (QStandardPaths::findExecutable(QStringLiteral("ffmpeg")).isEmpty())
        GTEST_SKIP() << "ffmpeg is not installed";
    struct Case {
        const char* name;
        QStringList encoding;
    };
    const Case cases[] = {{"t.opus", {"-c:a", "libopus"}},  {"t.mka", {"-c:a", "libopus"}},
                          {"t.oga", {"-c:a", "libvorbis"}}, {"t.wv", {"-c:a", "wavpack"}},
                          {"t.tta", {"-c:a", "tta"}},       {"t.xyz", {"-f", "mp3"}}};
    for (const Case& c : cases) {
        const QString file = path(c.name);
        ASSERT_EQ(encodedkinds::encode(path("a.wav"), {c.name, "", c.encoding}, file).toStdString(),
                  "");
        QTAudioPlayer p;
        p.OpenFile(QFileInfo(file), 3, false);
        EXPECT_NEAR(p.GetDuration(), 3.0, 0.05) << c.name;
        p.Play();
        EXPECT_TRUE(p.isPlaying()) << c.name;
        p.OpenFile(QFileInfo(), 0, false);
    }
    QTAudioPlayer p;
    p.OpenFile(touch(QStringLiteral("empty.opus")), 3, false);
    EXPECT_EQ(p.GetDuration(), 0.0);
}

TEST_F(MoviePlayerTest, LengthIsCorrectedByTheLibrarysMeasureWithinTwentyPercent) {
    struct Case {
        double native, expected;
    };
    for (const Case c : {Case{3.15, 3.15}, Case{2.0, 3.0}, Case{0.0, 3.0}, Case{3.5, 3.5}}) {
        QTAudioPlayer::setNativeLengthForTesting([&](const QFileInfo&) { return c.native; });
        QTAudioPlayer p;
        p.OpenFile(QFileInfo(path("a.wav")), 1, false);
        EXPECT_NEAR(p.GetDuration(), c.expected, 0.01) << c.native;
        EXPECT_LT(p.GetPosition(), 0.01);  // positions are never scaled
    }
}

// A movie that stated no length at its open is looked at twice, the second time running
// silently at a tenth of its speed; after the look it is paused again at its position, with
// its volume and its rate. A playing movie is never run so, nor one whose length is known.
TEST_F(MoviePlayerTest, ALengthlessMovieIsLookedAtOnceMoreRunningSilentlyAndPutBack) {
    ASSERT_TRUE(audiotest::writeFloatWav(path("empty.wav"), 48000, 2, 0,
                                         [](std::int64_t, int) { return 0.0f; }));
    QTAudioPlayer p;
    int plays = 0, stops = 0;
    QObject::connect(&p, &QTAudioPlayer::PlayEvent, [&] { ++plays; });
    QObject::connect(&p, &QTAudioPlayer::StopEvent, [&] { ++stops; });
    p.OpenFile(QFileInfo(path("empty.wav")), 1, false);
    ASSERT_NE(p.platformPlayer(), nullptr);
    p.SetRate(0.5);
    p.Stop();
    p.setVolume(200);
    p.SetPosition(2.0);
    plays = stops = 0;

    EXPECT_EQ(p.GetDuration(), -1.0);
    EXPECT_EQ(plays, 1);  // the silent run
    EXPECT_EQ(stops, 1);
    EXPECT_FALSE(p.isPlaying());
    EXPECT_FALSE(p.platformPlayer()->playing());
    EXPECT_NEAR(p.GetPosition(), 2.0, 0.01);
    EXPECT_EQ(p.getVolume(), 200);
    EXPECT_NEAR(p.platformPlayer()->outputVolume(), (200.0 / 255) * (200.0 / 255), 1e-4);
    EXPECT_DOUBLE_EQ(p.GetRate(), 0.5);

    p.Play();
    plays = stops = 0;
    EXPECT_EQ(p.GetDuration(), -1.0);
    EXPECT_EQ(plays + stops, 0);
    EXPECT_TRUE(p.isPlaying());
    EXPECT_EQ(p.getVolume(), 200);

    QTAudioPlayer known;
    QObject::connect(&known, &QTAudioPlayer::PlayEvent, [&] { ++plays; });
    known.OpenFile(QFileInfo(path("a.wav")), 1, false);
    EXPECT_NEAR(known.GetDuration(), 3.0, 0.01);
    EXPECT_EQ(plays, 0);
}

// The first movie of a run shows the host window once, unseen; the later opens, in this
// player or another, do not. A file that makes no movie does not count.
TEST_F(MoviePlayerTest, TheFirstMovieOfARunShowsTheHostWindowOnce) {
    QTAudioPlayer::startNewRunForTesting();
    QTAudioPlayer first, second;
    first.OpenFile(touch(QStringLiteral("broken.mp3")), 1, false);
    EXPECT_EQ(host.unseenShows, 0);
    first.OpenFile(QFileInfo(path("a.wav")), 1, false);
    EXPECT_EQ(host.unseenShows, 1);
    first.OpenFile(QFileInfo(path("a.wav")), 1, false);
    second.OpenFile(QFileInfo(path("a.wav")), 2, false);
    EXPECT_EQ(host.unseenShows, 1);
}

TEST_F(MoviePlayerTest, PitchLockedRatesSnapNearZeroAndOffOne) {
    struct Case {
        bool lock;
        double in, out;
        bool playing;
    };
    const Case cases[] = {{true, 0.02, 0, false},       {true, -0.02, 0, false},
                          {true, 0.039, 0.039, true},   {true, -0.039, -0.039, true},
                          {true, 1.0, 1.0000152, true}, {false, 0.02, 0.02, true},
                          {false, 1.0, 1.0, true}};
    for (const Case& c : cases) {
        QTAudioPlayer p;
        p.OpenFile(QFileInfo(path("a.wav")), 1, c.lock);
        p.SetRate(c.in);
        EXPECT_DOUBLE_EQ(p.GetRate(), c.out) << c.in;
        EXPECT_EQ(p.isPlaying(), c.playing) << c.in;
        EXPECT_EQ(p.meteringOn, c.playing);
    }
}

TEST_F(MoviePlayerTest, RateZeroPausesAPlayingPlayer) {
    QTAudioPlayer p;
    p.OpenFile(QFileInfo(path("a.wav")), 1, false);
    p.Play();
    EXPECT_TRUE(p.isPlaying());
    p.SetRate(0);
    EXPECT_FALSE(p.isPlaying());
    EXPECT_FALSE(p.meteringOn);
    EXPECT_FALSE(p.platformPlayer()->playing());
}

TEST_F(MoviePlayerTest, VolumeIsSquaredAndMinusOneAppliesTheStoredVolume) {
    QTAudioPlayer p;
    p.setVolume(128);  // nothing open: only stored
    EXPECT_EQ(p.getVolume(), 128);
    p.OpenFile(QFileInfo(path("a.wav")), 1, false);
    EXPECT_NEAR(p.platformPlayer()->outputVolume(), 0.252, 0.001);  // kept across the open
    p.setVolume(255);
    EXPECT_NEAR(p.platformPlayer()->outputVolume(), 1.0, 1e-6);
    p.setVolume(0);
    EXPECT_EQ(p.platformPlayer()->outputVolume(), 0.0);
    p.platformPlayer()->setOutputVolume(0.7);
    p.setVolume(-1);
    EXPECT_EQ(p.getVolume(), 0);
    EXPECT_EQ(p.platformPlayer()->outputVolume(), 0.0);
}

TEST_F(MoviePlayerTest, OutputIsRoutedOncePerOpenAndOnlyToAKnownDevice) {
    QTAudioPlayer p;
    p.SetOutput(QStringLiteral("outPlay"), 0);  // empty player: the role is kept, no more
    EXPECT_EQ(p.outputDeviceName, QLatin1String("outPlay"));
    EXPECT_FALSE(p.outputSet);
    p.OpenFile(QFileInfo(path("a.wav")), 1, false);
    p.SetOutput(QStringLiteral("outCue"), 0);  // no device for it
    EXPECT_EQ(p.outputDeviceName, QLatin1String("outCue"));
    EXPECT_FALSE(p.outputSet);
    p.Play();  // default routing on the first start
    EXPECT_TRUE(p.outputSet);
    EXPECT_EQ(p.platformPlayer()->currentDeviceID(), 1u);
    EXPECT_EQ(host.panClicks, 1);
    p.Stop();
    p.Play();
    EXPECT_EQ(host.panClicks, 1);
}

// Devices of the same name are told apart as the output choices list them: a role set to
// "Speakers 2" plays on the second of them.
TEST_F(MoviePlayerTest, ARoleSetToTheSecondOfTwoSameNamedDevicesPlaysOnIt) {
    struct SecondSpeakers : AUPlayerHostDefaults {
        void getDivertOutputProxyKey(QString&, QString& deviceName, std::int64_t& channel,
                                     std::uint32_t&) override {
            deviceName = QStringLiteral("Speakers 2");
            channel = 0;
        }
    } second;
    ScopedSeam<AUPlayerHost> installed(&second);
    AudioEngine::instance().setBackend(std::make_unique<NullAudioBackend>(
        std::vector<AudioDeviceInfo>{{1, QStringLiteral("Speakers"), 2},
                                     {2, QStringLiteral("Speakers"), 2},
                                     {3, QStringLiteral("Speakers"), 2}}));
    QTAudioPlayer p;
    p.OpenFile(QFileInfo(path("a.wav")), 1, false);
    p.SetOutput(QStringLiteral("outPlay"), 0);
    EXPECT_TRUE(p.outputSet);
    EXPECT_EQ(p.platformPlayer()->currentDeviceID(), 2u);
}

TEST_F(MoviePlayerTest, IgnoredOperationsAndFlatEqualiser) {
    QTAudioPlayer p;
    p.OpenFile(QFileInfo(path("a.wav")), 1, false);
    p.setBassAndTreble(500, -300, 20);
    p.setBalance(100);
    p.SetSelectionStart(1);
    p.SetSelectionLength(1);
    std::int64_t b = 9, t = 9, m = 9;
    p.getBassAndTreble(b, t, m);
    EXPECT_EQ(b + t + m, 0);
    EXPECT_EQ(p.GetSelectionStart(), 0.0);
    EXPECT_EQ(p.GetSelectionLength(), 0.0);
    EXPECT_EQ(p.platformPlayer()->pan(), 0.0);
}

TEST_F(MoviePlayerTest, UnloadOfAPlayingPlayerStopsItAndMetersOff) {
    QTAudioPlayer p;
    int stops = 0;
    QObject::connect(&p, &QTAudioPlayer::StopEvent, [&] { ++stops; });
    p.OpenFile(QFileInfo(path("a.wav")), 5, false);
    p.Play();
    p.OpenFile(QFileInfo(), 0, false);
    EXPECT_FALSE(p.isPlaying());
    EXPECT_FALSE(p.meteringOn);
    EXPECT_EQ(p.dbRecord(), 0);
    EXPECT_EQ(p.GetDuration(), 0.0);
    EXPECT_EQ(p.platformPlayer(), nullptr);
}

// Key lock changes how the open movie plays its rate where it stands, without opening the
// file again: paused it waits at its place with its volume, playing it plays on (the rate of
// 1 under the lock is the lock's own); with nothing open only the flag changes.
TEST_F(MoviePlayerTest, PitchLockChangesTheOpenMovieWhereItStands) {
    QTAudioPlayer p;
    p.OpenFile(QFileInfo(path("a.wav")), 2, false);
    const AudioFilePlayer* movie = p.platformPlayer();
    p.setVolume(200);
    p.SetPosition(1.25);
    p.setPitchLock(true);
    EXPECT_TRUE(p.isPitchLocked());
    EXPECT_EQ(p.platformPlayer(), movie) << "the file was opened again";
    EXPECT_EQ(movie->timePitchUnit(), AudioFilePlayer::kPitchLockUnit);
    EXPECT_FALSE(p.isPlaying());
    EXPECT_NEAR(p.GetPosition(), 1.25, 0.01);
    EXPECT_EQ(p.getVolume(), 200);

    p.Play();
    p.setPitchLock(false);
    EXPECT_TRUE(p.isPlaying());
    EXPECT_EQ(movie->timePitchUnit(), AudioFilePlayer::kVarispeedUnit);
    p.setPitchLock(true);
    EXPECT_TRUE(p.isPlaying());
    EXPECT_EQ(p.platformPlayer(), movie);
    EXPECT_DOUBLE_EQ(movie->timeRate(), 1.0000152);

    QTAudioPlayer empty;
    empty.setPitchLock(true);
    EXPECT_TRUE(empty.isPitchLocked());
    EXPECT_EQ(empty.GetDuration(), 0.0);
    EXPECT_EQ(empty.platformPlayer(), nullptr);
}

}  // namespace
