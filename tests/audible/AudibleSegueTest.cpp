// Heard, not only simulated: the main window plays two tone tracks with a segue through the
// sound card path (PortAudio, ALSA's pulse plugin) into a PulseAudio null sink of the test's
// own, and the sink's monitor is recorded with parec. The recording must hold sound from the
// first track's start to the second's end, the low tone first and the high one last, both
// together at the segue (a crossfade, not a cut), and no silence longer than 50 ms.
//
// The playing side runs in a child copy of this program, so that its audio engine opens the
// device only once the sound server is up. Skipped, with a message, without PulseAudio.
#include <gtest/gtest.h>
#include <signal.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "../playback/AVEngineTestSupport.h"
#include "controls/Timer.h"
#include "decks/Controler.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "mainwindow/FormDeckWindow.h"
#include "mainwindow/form1.h"
#include "playback/AVEngine.h"
#include "playback/MyPlayer.h"
#include "support/WaitUntil.h"

namespace {

const char* const kChildFolder = "KELVARA_AUDIBLE_CHILD_FOLDER";
constexpr int kRate = 48000;
constexpr double kLowHz = 440, kHighHz = 880;
constexpr double kToneSeconds = 3.0;
constexpr double kSegueAt = 2.0;  // seconds into the first track
constexpr int kFadeTicks = 30;    // half a second

// A stereo 16-bit tone with 5 ms edges.
void writeTone(const QString& path, double hz, double seconds) {
    const int frames = static_cast<int>(seconds * kRate);
    QByteArray pcm;
    pcm.reserve(frames * 4);
    for (int i = 0; i < frames; ++i) {
        const double edge = std::min({1.0, i / (0.005 * kRate), (frames - i) / (0.005 * kRate)});
        const auto s =
            static_cast<qint16>(0.3 * edge * 32767 * std::sin(2 * M_PI * hz * i / kRate));
        for (int c = 0; c < 2; ++c) pcm.append(reinterpret_cast<const char*>(&s), 2);
    }
    auto u32 = [](quint32 v) { return QByteArray(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [](quint16 v) { return QByteArray(reinterpret_cast<const char*>(&v), 2); };
    QByteArray wav = "RIFF" + u32(36 + pcm.size()) + "WAVEfmt " + u32(16) + u16(1) + u16(2) +
                     u32(kRate) + u32(kRate * 4) + u16(4) + u16(16) + "data" + u32(pcm.size());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) file.write(wav + pcm);
}

// ---- The playing side (child) ----

TEST(AudibleSegueChild, DISABLED_PlaysTwoTracksWithASegue) {
    const QString folder = qEnvironmentVariable(kChildFolder);
    if (folder.isEmpty()) GTEST_SKIP() << "runs in the child process of the test below";
    const QString low = folder + QStringLiteral("/low.wav"),
                  high = folder + QStringLiteral("/high.wav");
    writeTone(low, kLowHz, kToneSeconds);
    writeTone(high, kHighHz, kToneSeconds);
    TestSettings settings;
    FakeHostServices services;
    services.program.clear();  // the default output: the null sink
    auto owned = std::make_unique<zuDb>();
    zuDb& db = *owned;
    zuDbMod::setZuData(std::move(owned));
    for (const QString& path : {low, high}) {
        const std::int64_t r = db.newRecord();
        db.UniqueID(r, 0, QStringLiteral("TONE-%1").arg(r));
        db.filepath(r, 0, path);
        db.bpm(r, 0, QStringLiteral("0.0"));
    }
    AVEngine& host = avengine::host();
    int status = 3;
    {
        form1 window;
        window.decks().makeDecks();
        window.ControllerLeft->setHost(&host);
        window.ControllerRight->setHost(&host);
        window.setPlayQueue(std::make_unique<InMemoryPlaylistQueue>());
        auto* rows = dynamic_cast<InMemoryPlaylistQueue*>(&window.playQueue());
        ASSERT_NE(rows, nullptr);
        rows->append(1);
        rows->append(2);
        rows->setCueOffset(1);
        window.mastervol = 300;
        window.segspeed = kFadeTicks;
        // Every deck output at full level, as the decks' loads leave them.
        window.autoGainLev = {1.0, 1.0};
        window.outvolset.fill(255);
        window.outvol.fill(255);
        window.outvolset[0] = window.outvol[0] = 0;

        Controler& left = *window.ControllerLeft;
        left.setDbRecord(1);
        left.setLength(host.openFile(QFileInfo(low), 1, 4, false, false));
        left.LengthSegueTimeOverride = kSegueAt;
        left.CueMark = 0;
        left.cuebutt_click();
        left.play_click();
        window.playlistStarted = true;
        window.AutoSegIsOn = true;
        window.mainLoopTimer2()->setMode(Timer::Multiple);

        const bool segued = waitUntil([&] { return window.segueCount >= 1; }, 20000);
        // The second track plays to its end.
        const bool ended =
            segued &&
            waitUntil(
                [&] {
                    MyPlayer* p = window.DeckCurrent ? window.DeckCurrent->player() : nullptr;
                    return !p || !p->isPlaying() || p->GetPosition() > kToneSeconds - 0.05;
                },
                20000);
        waitUntil([] { return false; }, 300);
        status = segued ? (ended ? 0 : 2) : 1;
        window.mainLoopTimer2()->setMode(Timer::Off);
        window.CueNextDelay()->setMode(Timer::Off);
    }
    zuDbMod::setZuData(nullptr);
    std::_Exit(status);
}

// ---- The listening side ----

// Mono samples of a 16-bit stereo WAV recording.
std::vector<double> readRecording(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray bytes = file.readAll();
    const qsizetype data = bytes.indexOf("data");
    std::vector<double> mono;
    if (data < 0) return mono;
    const auto* pcm = reinterpret_cast<const qint16*>(bytes.constData() + data + 8);
    const qsizetype samples = (bytes.size() - data - 8) / 2;
    for (qsizetype i = 0; i + 1 < samples; i += 2) mono.push_back((pcm[i] + pcm[i + 1]) / 65536.0);
    return mono;
}

// The level of one frequency in a stretch of samples (Goertzel), as an amplitude.
double toneLevel(const std::vector<double>& x, std::size_t from, std::size_t count, double hz) {
    const double k = 2 * std::cos(2 * M_PI * hz / kRate);
    double s1 = 0, s2 = 0;
    for (std::size_t i = from; i < from + count && i < x.size(); ++i) {
        const double s = x[i] + k * s1 - s2;
        s2 = s1;
        s1 = s;
    }
    return 2 * std::sqrt(std::max(0.0, s1 * s1 + s2 * s2 - k * s1 * s2)) / count;
}

bool waitForServer(const QProcessEnvironment& env) {
    for (int i = 0; i < 50; ++i) {
        QProcess info;
        info.setProcessEnvironment(env);
        info.start(QStringLiteral("pactl"), {QStringLiteral("info")});
        if (info.waitForFinished(5000) && info.exitCode() == 0) return true;
        QThread::msleep(100);
    }
    return false;
}

TEST(AudibleSegue, TwoTracksAreHeardInOrderWithACrossfadeAndNoGap) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "real-time playback under AddressSanitizer says nothing of what a listener "
                    "hears; the plain build runs this test";
#endif
    for (const char* tool : {"pulseaudio", "parec", "pactl"}) {
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            GTEST_SKIP() << "PulseAudio is not installed (" << tool
                         << " missing): the audible segue test needs pulseaudio and "
                            "pulseaudio-utils (scripts/setup installs them)";
    }
    QTemporaryDir runtime, work;
    ASSERT_TRUE(runtime.isValid() && work.isValid());
    QFile::setPermissions(runtime.path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    env.insert(QStringLiteral("PULSE_RUNTIME_PATH"), runtime.path() + QStringLiteral("/pulse"));
    env.remove(QStringLiteral("PULSE_SERVER"));
    env.remove(QStringLiteral("KELVARA_AUDIO"));

    QProcess server;
    server.setProcessEnvironment(env);
    server.start(QStringLiteral("pulseaudio"),
                 {QStringLiteral("--daemonize=no"), QStringLiteral("-n"),
                  QStringLiteral("--exit-idle-time=-1"), QStringLiteral("--system=false"),
                  QStringLiteral("--disallow-exit"),
                  QStringLiteral("--load=module-null-sink sink_name=kelvara_listen rate=48000"),
                  QStringLiteral("--load=module-native-protocol-unix")});
    if (!server.waitForStarted(10000) || !waitForServer(env)) {
        server.kill();
        server.waitForFinished(5000);
        GTEST_SKIP() << "PulseAudio did not start here: "
                     << server.readAllStandardError().toStdString();
    }
    {
        QProcess sink;
        sink.setProcessEnvironment(env);
        sink.start(QStringLiteral("pactl"),
                   {QStringLiteral("set-default-sink"), QStringLiteral("kelvara_listen")});
        sink.waitForFinished(5000);
    }
    const QString recording = work.filePath(QStringLiteral("heard.wav"));
    QProcess recorder;
    recorder.setProcessEnvironment(env);
    recorder.start(QStringLiteral("parec"),
                   {QStringLiteral("-d"), QStringLiteral("kelvara_listen.monitor"),
                    QStringLiteral("--latency-msec=20"), QStringLiteral("--file-format=wav"),
                    QStringLiteral("--rate=48000"), QStringLiteral("--channels=2"),
                    QStringLiteral("--format=s16le"), recording});
    ASSERT_TRUE(recorder.waitForStarted(10000));
    QThread::msleep(300);

    QProcess player;
    QProcessEnvironment childEnv = env;
    childEnv.insert(QString::fromLatin1(kChildFolder), work.path());
    childEnv.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    player.setProcessEnvironment(childEnv);
    player.setProcessChannelMode(QProcess::MergedChannels);
    player.start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--gtest_filter=AudibleSegueChild.*"),
                  QStringLiteral("--gtest_also_run_disabled_tests")});
    ASSERT_TRUE(player.waitForStarted(10000));
    const bool finished = player.waitForFinished(90000);
    const QByteArray output = player.readAll();
    QThread::msleep(300);
    ::kill(static_cast<pid_t>(recorder.processId()), SIGINT);
    recorder.waitForFinished(10000);
    server.terminate();
    if (!server.waitForFinished(10000)) server.kill();
    ASSERT_TRUE(finished) << output.toStdString();
    ASSERT_EQ(player.exitCode(), 0) << "1: no segue, 2: the second track never ended\n"
                                    << output.toStdString();

    const std::vector<double> heard = readRecording(recording);
    ASSERT_GT(heard.size(), static_cast<std::size_t>(kRate)) << "nothing was recorded";
    // 10 ms windows: sound where the level passes -40 dBFS.
    const std::size_t window = kRate / 100;
    std::vector<bool> sound;
    for (std::size_t at = 0; at + window <= heard.size(); at += window) {
        double sum = 0;
        for (std::size_t i = at; i < at + window; ++i) sum += heard[i] * heard[i];
        sound.push_back(std::sqrt(sum / window) > 0.01);
    }
    const auto first = std::find(sound.begin(), sound.end(), true);
    ASSERT_NE(first, sound.end()) << "the recording is silent";
    const auto last = std::find(sound.rbegin(), sound.rend(), true).base();
    int longestGap = 0, gap = 0;
    double gapAt = 0;
    for (auto it = first; it != last; ++it) {
        gap = *it ? 0 : gap + 1;
        if (gap > longestGap) gapAt = static_cast<double>(it - first) / 100.0;
        longestGap = std::max(longestGap, gap);
    }
    EXPECT_LE(longestGap * 10, 50) << "a silence of " << longestGap * 10 << " ms ending " << gapAt
                                   << " s after the first sound";
    const double heardSeconds = static_cast<double>(last - first) / 100.0;
    const double expectedSeconds = kSegueAt + kToneSeconds;
    EXPECT_NEAR(heardSeconds, expectedSeconds, 0.5);

    // The low tone first, the high one last, both at the segue.
    const std::size_t start = static_cast<std::size_t>(first - sound.begin()) * window;
    const std::size_t end = static_cast<std::size_t>(last - sound.begin()) * window;
    const std::size_t half = kRate / 2;
    EXPECT_GT(toneLevel(heard, start + window, half, kLowHz),
              4 * toneLevel(heard, start + window, half, kHighHz));
    EXPECT_GT(toneLevel(heard, end - half - window, half, kHighHz),
              4 * toneLevel(heard, end - half - window, half, kLowHz));
    // The crossfade, in 50 ms windows (whole cycles of both tones, so neither leaks into the
    // other's measure) stepped by 10 ms: both tones sound together for a while, and for no
    // longer than the fade (when the new deck becomes audible within it depends on how busy
    // the machine is, so the overlap may be shorter than the fade).
    const std::size_t toneWindow = kRate / 20, hop = kRate / 100;
    const double steady = toneLevel(heard, start + half, toneWindow, kLowHz);
    int together = 0;
    for (std::size_t at = start; at + toneWindow < end; at += hop) {
        if (toneLevel(heard, at, toneWindow, kLowHz) > steady / 40 &&
            toneLevel(heard, at, toneWindow, kHighHz) > steady / 40)
            ++together;
    }
    // A window stands for its 10 ms step; one straddling an edge counts too, so 40 ms less.
    const double overlap = std::max(0.0, together * 0.01 - 0.04);
    EXPECT_GE(overlap, 0.1) << "no crossfade: the first track was cut";
    // The fade's steps run on the main loop's ticks, which a busy machine delays: a generous
    // bound that still tells a fade from a track left playing.
    EXPECT_LE(overlap, kFadeTicks / 60.0 + 0.5) << "the first track faded too slowly";
}

}  // namespace
