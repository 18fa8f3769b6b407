// The real AV helper program on the null audio device, driven through the out-of-process
// player: a track loads, plays, loops its selection and stops; the helper's video window
// follows the size modes; a helper killed mid-play is followed by one that plays the track on
// from where it stood, and one killed again on that track gives it up.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/types.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>
#include <vector>

#include "core/UiServices.h"
#include "platform/AudioTestWav.h"
#include "platform/VideoTestMovie.h"
#include "playback/AUPlayerHost.h"
#include "playback/IPCPlayer.h"
#include "playback/IPCPlayerVideoHost.h"
#include "support/WaitUntil.h"

namespace {

// The helper is built beside the program; the tests live one folder below it.
QString helperProgram() {
    return QCoreApplication::applicationDirPath() + QStringLiteral("/../kelvara-av-helper");
}

// The program's output role goes to the null device's one output.
class NullRouting : public AUPlayerHostDefaults {
  public:
    void getDivertOutputProxyKey(QString& role, QString& deviceName, std::int64_t& channel,
                                 std::uint32_t&) override {
        deviceName = role == QLatin1String("outPlay") ? QStringLiteral("Null Output") : role;
        channel = 0;
    }
};

// The lines the player puts in the report window.
struct ReportLines final : encodedecode::ErrorReportServiceDefaults {
    QStringList lines;
    encodedecode::ErrorReportService* before =
        Seam<encodedecode::ErrorReportService>::install(this);
    ~ReportLines() override { Seam<encodedecode::ErrorReportService>::install(before); }
    void logLineWithTimeStamp(const QString& text) override { lines << text; }
};

class WindowReports : public IPCPlayerVideoHostDefaults {
  public:
    std::int64_t vidshow() override { return 1; }
    std::int64_t viewerLeft() override { return 100; }
    std::int64_t viewerTop() override { return 50; }
    void helperWindowMoved(std::int64_t l, std::int64_t t) override { moved = {l, t}; }
    void helperWindowResized(std::int64_t w, std::int64_t h) override { resized = {w, h}; }
    std::pair<std::int64_t, std::int64_t> moved{-1, -1}, resized{-1, -1};
};

// A FLAC track in Matroska written to a pipe, so the file states no length at all (empty when
// the ffmpeg tool is missing).
QString makeTrackWithoutLength(const QString& path) {
    const QString ffmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    if (ffmpeg.isEmpty()) return {};
    QProcess p;
    p.setStandardOutputFile(path);
    p.start(ffmpeg, {QStringLiteral("-loglevel"), QStringLiteral("error"), QStringLiteral("-f"),
                     QStringLiteral("lavfi"), QStringLiteral("-i"),
                     QStringLiteral("sine=f=440:d=1.5:sample_rate=48000"), QStringLiteral("-c:a"),
                     QStringLiteral("flac"), QStringLiteral("-f"), QStringLiteral("matroska"),
                     QStringLiteral("-")});
    if (!p.waitForFinished(30000) || p.exitCode() != 0) return {};
    return path;
}

QByteArray procFile(qint64 pid, const char* name) {
    QFile f(QStringLiteral("/proc/%1/%2").arg(pid).arg(QLatin1String(name)));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class IPCRealHelperTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!QFileInfo(helperProgram()).isExecutable()) GTEST_SKIP() << "helper program not built";
        qputenv("KELVARA_AUDIO", "null");
        Seam<AUPlayerHost>::install(&routing);
        ASSERT_TRUE(audiotest::writeSine(track(), 440, 0.5f, 3.0));
        player.setHelperProgram(helperProgram());
        player.setOkInterval(40);  // fast keep-alive: the helper starts on the third tick
        player.open();
        ASSERT_TRUE(waitUntil([&] { return player.foundHelper(); }, 30000));
    }
    void TearDown() override {
        player.close();
        Seam<AUPlayerHost>::install(nullptr);
        Seam<IPCPlayerVideoHost>::install(nullptr);
    }
    QString track() const { return dir.filePath(QStringLiteral("tone.wav")); }
    void openAndWait() {
        player.OpenFile(QFileInfo(track()), 0, false);
        EXPECT_TRUE(player.isLoading());
        ASSERT_TRUE(waitUntil([&] { return !player.isLoading(); }, 30000));
        EXPECT_NEAR(player.GetDuration(), 3.0, 0.05);
    }
    bool waitForPosition(double above) {
        return waitUntil([&] { return player.GetPosition() > above; }, 10000);
    }

    QTemporaryDir dir;
    NullRouting routing;
    IPCPlayer player{3, true};
};

TEST_F(IPCRealHelperTest, PlaysLoopsAndStops) {
    openAndWait();
    int eqReplies = 0;
    QObject::connect(&player, &IPCPlayer::replyReceived, [&](const QString& word) {
        if (word == QLatin1String("EQ")) ++eqReplies;
    });
    player.setVolume(200);
    player.setBassAndTreble(3, -2, 1);
    std::int64_t b = 0, t = 0, m = 0;
    player.getBassAndTreble(b, t, m);
    ASSERT_TRUE(waitUntil([&] { return eqReplies == 1; }));
    player.getBassAndTreble(b, t, m);
    EXPECT_EQ(std::tuple(b, t, m), std::tuple(3, -2, 1));  // as the helper's player holds them

    player.Play();  // routes the output first; the helper confirms it
    EXPECT_TRUE(player.isPlaying());
    ASSERT_TRUE(waitUntil([&] { return player.isOutputSet(); }));
    ASSERT_TRUE(waitForPosition(0.2));
    ASSERT_TRUE(waitUntil([&] {
        std::int64_t l = 0, r = 0;
        player.GetSoundLevelMeterInfo(l, r);
        return l > 0 && r > 0;
    }));

    // A looped selection keeps the helper's position inside it.
    player.SetSelectionStart(1.0);
    player.SetSelectionLength(0.4);
    player.SetLooping(true);
    player.SetPosition(1.0);
    ASSERT_TRUE(waitUntil([&] { return player.isLooping(); }));  // the helper's answer
    double highest = 0;
    const auto played = [&] {
        highest = std::max(highest, player.GetPosition());
        return highest > 1.0;
    };
    ASSERT_TRUE(waitUntil(played))
        << "the helper plays on from the loop's start; it told " << player.GetPosition();
    waitUntil(
        [&] {
            played();
            return false;
        },
        900);  // two turns of the loop
    EXPECT_LT(highest, 1.55);

    player.Stop();
    EXPECT_FALSE(player.isPlaying());
    // The helper answers in order: once it has answered a request sent behind the stop,
    // every position it sent while it still played has arrived.
    const int answered = eqReplies;
    player.getBassAndTreble(b, t, m);
    ASSERT_TRUE(waitUntil([&] { return eqReplies > answered; }));
    const double stoppedAt = player.GetPosition();
    waitUntil([] { return false; }, 300);
    EXPECT_FALSE(player.isPlaying());  // no late track end or level over silence
    EXPECT_EQ(player.GetPosition(), stoppedAt);
}

// A long operation that runs the main loop from inside its own loop never lets the event loop
// come round: the main loop's poll takes in the positions the helper sends meanwhile.
TEST_F(IPCRealHelperTest, APollReadsFreshPositionsWithoutTheEventLoop) {
    openAndWait();
    player.Play();
    ASSERT_TRUE(waitForPosition(0.2));
    const double before = player.GetPosition();
    QElapsedTimer held;
    held.start();
    double after = before;
    while (held.elapsed() < 5000 && after < before + 0.3) {
        QThread::msleep(50);
        player.Poll();
        after = player.GetPosition();
    }
    EXPECT_GT(after, before + 0.3);
    player.Stop();
}

TEST_F(IPCRealHelperTest, TokenIsInNeitherTheEnvironmentNorTheCommandLine) {
    const qint64 pid = player.helperProcessId();
    ASSERT_GT(pid, 0);
    const QByteArray token = player.token().toLatin1();
    const QByteArray environment = procFile(pid, "environ");
    const QByteArray commandLine = procFile(pid, "cmdline");
    ASSERT_FALSE(commandLine.isEmpty());
    EXPECT_FALSE(environment.contains(token));
    EXPECT_FALSE(commandLine.contains(token));
}

TEST_F(IPCRealHelperTest, AFifoFailsAtOnceAndQuitStillEndsTheHelper) {
    const QString fifo = dir.filePath(QStringLiteral("stream.wav"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    player.OpenFile(QFileInfo(fifo), 0, false);
    EXPECT_TRUE(player.isLoading());
    ASSERT_TRUE(waitUntil([&] { return !player.isLoading(); }, 30000));
    player.setOkInterval(60 * 60 * 1000);  // no new helper, nor an end of this one, by us
    player.SendCommand(QStringLiteral("quit"));
    EXPECT_TRUE(waitUntil([&] { return player.helperProcessId() == 0; }, 30000));
}

TEST_F(IPCRealHelperTest, ATrackWhoseLengthReadsAsZeroPlaysToItsEnd) {
    const QString track = makeTrackWithoutLength(dir.filePath(QStringLiteral("piped.mka")));
    if (track.isEmpty()) GTEST_SKIP() << "no ffmpeg tool to make the track";
    player.OpenFile(QFileInfo(track), 0, false);
    ASSERT_TRUE(waitUntil([&] { return !player.isLoading(); }, 30000));
    EXPECT_GT(player.GetDuration(), 1000);  // no length told: the program keeps its own
    player.Play();
    ASSERT_TRUE(waitForPosition(0.3));
    ASSERT_TRUE(waitUntil([&] { return !player.isPlaying(); }, 30000));
    EXPECT_NEAR(player.GetDuration(), 1.5, 0.1);  // the end tells the length
    EXPECT_EQ(player.GetPosition(), player.GetDuration());
}

// A file cut short (a WAV file with half its data, its header still stating 3 s): the helper
// tells its length as where its sound ends, and the length the file states beside it.
TEST_F(IPCRealHelperTest, AFileCutShortTellsWhereItsSoundEndsAndTheLengthItStates) {
    QFile file(track());
    ASSERT_TRUE(file.resize(44 + (file.size() - 44) / 2));
    player.OpenFile(QFileInfo(track()), 0, false);
    ASSERT_TRUE(waitUntil([&] { return !player.isLoading(); }, 30000));
    EXPECT_NEAR(player.GetDuration(), 1.5, 0.01);
    EXPECT_NEAR(player.statedLengthWhenCut(), 3.0, 0.01);
    player.OpenFile(QFileInfo(), 0, false);
    EXPECT_EQ(player.statedLengthWhenCut(), 0);
}

// A file whose data stops while it plays (a 12 s WAV file emptied after its open, the helper's
// decoder holding its first seconds): the helper tells the new length while the sound before
// it still plays, with the length it had and that its data stopped; the track ends there.
TEST_F(IPCRealHelperTest, DataThatStopsWhilePlayingIsToldAsTheEndWhileItsSoundPlays) {
    const QString longer = dir.filePath(QStringLiteral("longer.wav"));
    ASSERT_TRUE(audiotest::writeSine(longer, 440, 0.5f, 12.0));
    player.OpenFile(QFileInfo(longer), 0, false);
    ASSERT_TRUE(waitUntil([&] { return !player.isLoading(); }, 30000));
    EXPECT_NEAR(player.GetDuration(), 12.0, 0.05);
    ASSERT_TRUE(QFile(longer).resize(44));
    player.Play();
    ASSERT_TRUE(waitUntil([&] { return player.GetDuration() < 11; }, 30000));
    const double heard = player.GetDuration();
    EXPECT_GT(heard, 1.0);
    EXPECT_LT(player.GetPosition(), heard) << "told while the sound before it plays";
    EXPECT_TRUE(player.readStopped());
    EXPECT_NEAR(player.statedLengthWhenCut(), 12.0, 0.05);
    ASSERT_TRUE(waitUntil([&] { return !player.isPlaying(); }, 30000));
    EXPECT_NEAR(player.GetPosition(), heard, 0.05);
    player.OpenFile(QFileInfo(), 0, false);
    EXPECT_FALSE(player.readStopped());
}

// The same file played a moment and stopped, then emptied and started again where the helper
// must read it anew (from its start, and from a point inside): the helper tells that its data
// stopped where it was started, with the length it had, as the local engines do.
TEST_F(IPCRealHelperTest, AStartWhereTheDataNoLongerDecodesIsToldAsStoppedWhereItStarted) {
    for (const double from : {0.0, 2.0}) {
        SCOPED_TRACE(from);
        const QString emptied = dir.filePath(QStringLiteral("emptied%1.wav").arg(from));
        ASSERT_TRUE(audiotest::writeSine(emptied, 440, 0.5f, 12.0));
        player.OpenFile(QFileInfo(emptied), 0, false);
        ASSERT_TRUE(waitUntil([&] { return !player.isLoading(); }, 30000));
        player.Play();
        ASSERT_TRUE(waitForPosition(0.3));
        player.Stop();
        ASSERT_TRUE(QFile(emptied).resize(44));
        player.SetPosition(from);
        player.Play();
        ASSERT_TRUE(waitUntil([&] { return player.readStopped() && !player.isPlaying(); }, 30000));
        EXPECT_LE(player.GetDuration(), from + 0.05);
        EXPECT_NEAR(player.statedLengthWhenCut(), 12.0, 0.05);
    }
}

// A helper killed while it plays: the next one opens the file again and plays it on from where
// it stood, the operator told once; killed again on the same open, the file is given up (it no
// longer claims to play, and its length reads as an open that failed), and a fresh helper
// takes the next open.
TEST_F(IPCRealHelperTest, AKilledHelpersTrackPlaysOnInTheNextAndASecondEndGivesItUp) {
    ReportLines told;
    openAndWait();
    player.Play();
    ASSERT_TRUE(waitForPosition(1.0));
    const qint64 first = player.helperProcessId();
    ASSERT_GT(first, 0);
    ASSERT_EQ(::kill(static_cast<pid_t>(first), SIGKILL), 0);

    // Meanwhile the player stands where it stood, still playing, its output lost.
    ASSERT_TRUE(waitUntil([&] { return !player.foundHelper(); }));
    const double stood = player.GetPosition();
    EXPECT_TRUE(player.isPlaying());
    EXPECT_TRUE(player.outputLost());
    std::vector<double> positions;  // as the next helper tells them
    QObject::connect(&player, &IPCPlayer::replyReceived, [&](const QString& word) {
        if (word == QLatin1String("position")) positions.push_back(player.GetPosition());
    });
    ASSERT_TRUE(waitUntil([&] { return !positions.empty() && !player.outputLost(); }, 30000));
    EXPECT_NE(player.helperProcessId(), first);
    EXPECT_GE(positions.front(), stood - 0.05) << "on from where it stood, not from its start";
    EXPECT_LT(positions.front(), stood + 1.0);
    EXPECT_TRUE(player.isOutputSet());
    ASSERT_EQ(told.lines.size(), 1) << told.lines.join(u'|').toStdString();
    EXPECT_TRUE(told.lines[0].contains(QStringLiteral("\u201Ctone.wav\u201D ended unexpectedly")))
        << told.lines[0].toStdString();

    // Killed again on the same open.
    const qint64 second = player.helperProcessId();
    ASSERT_EQ(::kill(static_cast<pid_t>(second), SIGKILL), 0);
    ASSERT_TRUE(waitUntil([&] { return !player.isPlaying(); }));
    std::int64_t l = 1, r = 1;
    player.GetSoundLevelMeterInfo(l, r);
    EXPECT_EQ(std::tuple(l, r), std::tuple(0, 0));
    EXPECT_LT(player.GetDuration(), 0);
    EXPECT_FALSE(player.outputLost());
    EXPECT_EQ(told.lines.size(), 2);

    ASSERT_TRUE(waitUntil(
        [&] { return player.foundHelper() && player.helperProcessId() != second; }, 30000));
    openAndWait();
    player.Play();
    EXPECT_TRUE(player.isPlaying());
    ASSERT_TRUE(waitForPosition(0.1));
    ASSERT_TRUE(waitUntil([&] { return player.isOutputSet(); }));
}

TEST_F(IPCRealHelperTest, VideoWindowFollowsTheSizeModes) {
    WindowReports reports;
    Seam<IPCPlayerVideoHost>::install(&reports);
    // Full screen takes the last display.
    const QRect last = QGuiApplication::screens().last()->geometry();
    const std::pair<std::int64_t, std::int64_t> screen{last.width(), last.height()};
    // Without a picture the window takes the 320 by 240 base size.
    const std::pair<std::array<int, 3>, std::pair<std::int64_t, std::int64_t>> cases[] = {
        {{0, 0, 0}, {320, 240}},     {{1, 0, 0}, {160, 120}},   {{2, 0, 0}, {640, 480}},
        {{4, 640, 360}, {640, 360}}, {{5, 10, 10}, {640, 360}}, {{3, 0, 0}, screen},
        {{0, 0, 0}, {320, 240}},
    };
    for (const auto& testCase : cases) {
        const auto& args = testCase.first;
        const auto& size = testCase.second;
        player.ChangeVidSize(args[0], args[1], args[2]);
        player.ShowMe();
        EXPECT_TRUE(waitUntil([&] { return reports.resized == size; }, 30000))
            << "mode " << args[0] << ": " << reports.resized.first << "x" << reports.resized.second;
    }
    EXPECT_TRUE(waitUntil(
        [&] { return reports.moved == std::pair<std::int64_t, std::int64_t>(100, 50); }, 30000));
    player.HideMe(true);
}

TEST_F(IPCRealHelperTest, MoviePlaysInTheHelperAndItsWindowTakesThePictureSize) {
    const QString movie = videotest::makeMovie(dir.filePath(QStringLiteral("clip.mkv")));
    if (movie.isEmpty()) GTEST_SKIP() << "no ffmpeg tool to make the movie";
    WindowReports reports;
    Seam<IPCPlayerVideoHost>::install(&reports);
    player.OpenFile(QFileInfo(movie), 0, false);
    ASSERT_TRUE(waitUntil([&] { return !player.isLoading(); }, 30000));
    EXPECT_NEAR(player.GetDuration(), 2.0, 0.1);
    EXPECT_EQ(player.reportedBaseWidth(), 64);
    EXPECT_EQ(player.reportedBaseHeight(), 48);
    EXPECT_EQ(player.baseHeight(), -1);  // the host never lays out a view for it
    player.ChangeVidSize(2, 0, 0);
    EXPECT_TRUE(waitUntil(
        [&] { return reports.resized == std::pair<std::int64_t, std::int64_t>(128, 96); }));
    player.Play();
    ASSERT_TRUE(waitForPosition(0.3));
    EXPECT_TRUE(player.isPlaying());
    player.Stop();
    EXPECT_FALSE(player.isPlaying());
}

}  // namespace
