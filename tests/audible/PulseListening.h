#pragma once
// What the audible tests share: a private PulseAudio server with one null sink made the
// default output, a recorder of the sink's monitor (parec), generated tones, and the measures
// of a recording (sound windows, the level of one tone). Each test takes a server of its own.
#include <gtest/gtest.h>
#include <signal.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "support/SignalChild.h"
#include "support/ToneStation.h"

namespace audible {

using tonestation::describe;
using tonestation::Dropout;
using tonestation::dropouts;
using tonestation::kRate;
using tonestation::readRecording;
using tonestation::readStereo;
using tonestation::toneLevel;
using tonestation::writeTone;

// Every core kept busy beside the test, by one spinning thread per core, while it lives.
class CpuLoad {
  public:
    CpuLoad() {
        const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
        for (unsigned i = 0; i < cores; ++i)
            spinners_.emplace_back([this] {
                while (!stop_.load(std::memory_order_relaxed)) {
                }
            });
    }
    ~CpuLoad() {
        stop_.store(true);
        for (std::thread& t : spinners_) t.join();
    }
    std::size_t threads() const { return spinners_.size(); }

  private:
    std::atomic<bool> stop_{false};
    std::vector<std::thread> spinners_;
};

// A disk kept busy beside the test while it lives: a thread writes new files in the folder
// without ever flushing them, as a build or a copy beside the program does, so that the
// filesystem holds a large backlog of writes and any flush to the disk waits behind it. Each
// file takes at most a quarter of the space left, so that the recording beside it, and
// whatever else shares the disk, never finds it full.
class DiskLoad {
  public:
    explicit DiskLoad(const QString& folder)
        : path_(QFile::encodeName(folder + QStringLiteral("/disk-load"))),
          fileMegabytes_(fileMegabytes(folder)),
          writer_([this] {
              const std::vector<char> block(1 << 20, 'x');
              while (!stop_.load(std::memory_order_relaxed)) {
                  FILE* file = std::fopen(path_.constData(), "wb");
                  if (!file) return;
                  for (qint64 mb = 0; mb < fileMegabytes_ && !stop_.load(std::memory_order_relaxed);
                       ++mb)
                      if (std::fwrite(block.data(), 1, block.size(), file) != block.size()) break;
                  std::fclose(file);
                  std::remove(path_.constData());
              }
          }) {}
    ~DiskLoad() {
        stop_.store(true);
        writer_.join();
        std::remove(path_.constData());
    }

  private:
    static qint64 fileMegabytes(const QString& folder) {
        const qint64 quarterLeft = QStorageInfo(folder).bytesAvailable() / 4 / (1 << 20);
        return std::clamp<qint64>(quarterLeft, 1, 3000);
    }

    const QByteArray path_;
    const qint64 fileMegabytes_;
    std::atomic<bool> stop_{false};
    std::thread writer_;
};

// The recording in 10 ms windows: sound where the level passes -40 dBFS.
struct Heard {
    std::vector<double> samples;
    std::vector<bool> sound;
    static constexpr std::size_t kWindow = kRate / 100;

    explicit Heard(std::vector<double> recorded) : samples(std::move(recorded)) {
        for (std::size_t at = 0; at + kWindow <= samples.size(); at += kWindow) {
            double sum = 0;
            for (std::size_t i = at; i < at + kWindow; ++i) sum += samples[i] * samples[i];
            sound.push_back(std::sqrt(sum / kWindow) > 0.01);
        }
    }
    bool silent() const { return std::find(sound.begin(), sound.end(), true) == sound.end(); }
    // The first and one past the last window with sound.
    std::size_t firstWindow() const {
        return static_cast<std::size_t>(std::find(sound.begin(), sound.end(), true) -
                                        sound.begin());
    }
    std::size_t endWindow() const {
        return static_cast<std::size_t>(std::find(sound.rbegin(), sound.rend(), true).base() -
                                        sound.begin());
    }
    double seconds() const { return (endWindow() - firstWindow()) / 100.0; }
    // The longest silence between the first and the last sound, in ms, and where it ended.
    int longestGapMs(double* endedAt = nullptr) const {
        int longest = 0, gap = 0;
        for (std::size_t w = firstWindow(); w < endWindow(); ++w) {
            gap = sound[w] ? 0 : gap + 1;
            if (gap > longest && endedAt) *endedAt = (w - firstWindow()) / 100.0;
            longest = std::max(longest, gap);
        }
        return longest * 10;
    }
    std::size_t startSample() const { return firstWindow() * kWindow; }
    std::size_t endSample() const { return endWindow() * kWindow; }

    // How long two tones sound together, measured in 50 ms windows (whole cycles of tones on a
    // 20 Hz grid, so neither leaks into the other's measure) stepped by 10 ms, between `from`
    // and `to` (samples); a tone counts from `floor` times `steady`. A window stands for its
    // step; one straddling an edge counts too, so 40 ms less.
    double togetherSeconds(double hzA, double hzB, std::size_t from, std::size_t to, double steady,
                           double floor = 1.0 / 40) const {
        const std::size_t toneWindow = kRate / 20, hop = kRate / 100;
        int together = 0;
        for (std::size_t at = from; at + toneWindow < to; at += hop) {
            if (toneLevel(samples, at, toneWindow, hzA) > steady * floor &&
                toneLevel(samples, at, toneWindow, hzB) > steady * floor)
                ++together;
        }
        return std::max(0.0, together * 0.01 - 0.04);
    }
};

// Where one tone sounds: the longest unbroken stretch of 10 ms steps whose 50 ms window holds
// the tone above `floor` times `steady`, in seconds from the first sound. A click (broadband)
// outside the stretch does not count: it cannot lengthen the stretch it is not joined to.
struct ToneSpan {
    double begin = 0, end = 0;
};

inline ToneSpan toneSpan(const Heard& heard, double hz, double steady, double floor) {
    const std::size_t toneWindow = kRate / 20, hop = kRate / 100, start = heard.startSample();
    ToneSpan best, run;
    bool in = false;
    for (std::size_t at = start; at + toneWindow < heard.samples.size(); at += hop) {
        const double t = static_cast<double>(at - start) / kRate;
        if (toneLevel(heard.samples, at, toneWindow, hz) > steady * floor) {
            if (!in) run.begin = t;
            in = true;
            // A window stands for its step; the last one reaches 40 ms past where the tone ends.
            run.end = t + 0.01;
            if (run.end - run.begin > best.end - best.begin) best = run;
        } else {
            in = false;
        }
    }
    return best;
}

// A private PulseAudio server with the null sink "kelvara_listen" as its default output.
class PulseNullSink {
  public:
    // False, with the reason, when PulseAudio is missing or does not start here.
    bool start(QString* whyNot) {
        for (const char* tool : {"pulseaudio", "parec", "pactl"}) {
            if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty()) {
                *whyNot = QStringLiteral(
                              "PulseAudio is not installed (%1 missing): the audible "
                              "tests need pulseaudio and pulseaudio-utils "
                              "(scripts/setup installs them)")
                              .arg(QString::fromLatin1(tool));
                return false;
            }
        }
        if (!runtime_.isValid()) return false;
        QFile::setPermissions(runtime_.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                   QFileDevice::ExeOwner);
        env_ = QProcessEnvironment::systemEnvironment();
        env_.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime_.path());
        env_.insert(QStringLiteral("PULSE_RUNTIME_PATH"),
                    runtime_.path() + QStringLiteral("/pulse"));
        env_.remove(QStringLiteral("PULSE_SERVER"));
        env_.remove(QStringLiteral("KELVARA_AUDIO"));
        server_.setProcessEnvironment(env_);
        server_.start(
            QStringLiteral("pulseaudio"),
            {QStringLiteral("--daemonize=no"), QStringLiteral("-n"),
             QStringLiteral("--exit-idle-time=-1"), QStringLiteral("--system=false"),
             QStringLiteral("--disallow-exit"),
             QStringLiteral("--load=module-null-sink sink_name=kelvara_listen rate=48000"),
             QStringLiteral("--load=module-native-protocol-unix")});
        if (!server_.waitForStarted(10000) || !waitForServer()) {
            *whyNot = QStringLiteral("PulseAudio did not start here: ") +
                      QString::fromLocal8Bit(server_.readAllStandardError());
            stop();
            return false;
        }
        QProcess sink;
        sink.setProcessEnvironment(env_);
        sink.start(QStringLiteral("pactl"),
                   {QStringLiteral("set-default-sink"), QStringLiteral("kelvara_listen")});
        sink.waitForFinished(5000);
        return true;
    }

    // The environment a program playing into the sink runs with.
    const QProcessEnvironment& environment() const { return env_; }

    bool startRecording(const QString& path) {
        recorder_.setProcessEnvironment(env_);
        recorder_.start(QStringLiteral("parec"),
                        {QStringLiteral("-d"), QStringLiteral("kelvara_listen.monitor"),
                         QStringLiteral("--latency-msec=20"), QStringLiteral("--file-format=wav"),
                         QStringLiteral("--rate=48000"), QStringLiteral("--channels=2"),
                         QStringLiteral("--format=s16le"), path});
        if (!recorder_.waitForStarted(10000)) return false;
        // The recording counts once parec has written its first sound: it takes a moment to
        // reach the server (over a second on a busy machine), and what plays before then is
        // never heard.
        recording_ = path;
        const QDeadlineTimer limit(60000);
        while (recordedBytes() == 0 && recorder_.state() == QProcess::Running &&
               !limit.hasExpired())
            QThread::msleep(5);
        recordingSince_.start();
        recordedAtStart_ = recordedBytes();
        return recordedAtStart_ > 0;
    }

    // Waits until the recording holds the sink's sound up to `moreMs` past now: parec reads
    // the monitor behind the sink, later still on a busy machine, and what it has not read
    // when it stops is lost. The monitor plays at the sink's own rate from the first sound on,
    // so the recording has reached a moment once it holds that many seconds since its start.
    void recordOnFor(int moreMs) {
        const qint64 due =
            recordedAtStart_ + (recordingSince_.elapsed() + moreMs) * kBytesPerSecond / 1000;
        const QDeadlineTimer limit(60000);
        while (recordedBytes() < due && recorder_.state() == QProcess::Running &&
               !limit.hasExpired())
            QThread::msleep(5);
    }

    void stopRecording() {
        if (recorder_.state() == QProcess::NotRunning) return;
        signalChild(recorder_, SIGINT);
        recorder_.waitForFinished(10000);
    }

    void stop() {
        stopRecording();
        if (server_.state() == QProcess::NotRunning) return;
        server_.terminate();
        if (!server_.waitForFinished(10000)) server_.kill();
        server_.waitForFinished(5000);
    }

    ~PulseNullSink() { stop(); }

  private:
    static constexpr qint64 kBytesPerSecond = qint64(kRate) * 2 * 2;  // 16-bit stereo

    // The bytes of sound in the recording so far (0 before its data begins).
    qint64 recordedBytes() const {
        QFile file(recording_);
        if (!file.open(QIODevice::ReadOnly)) return 0;
        const qsizetype data = file.read(4096).indexOf("data");
        return data < 0 ? 0 : std::max<qint64>(0, file.size() - (data + 8));
    }

    // The server answers once it has started, however long a busy machine takes for that.
    bool waitForServer() {
        const QDeadlineTimer limit(60000);
        while (!limit.hasExpired() && server_.state() == QProcess::Running) {
            QProcess info;
            info.setProcessEnvironment(env_);
            info.start(QStringLiteral("pactl"), {QStringLiteral("info")});
            if (info.waitForFinished(10000) && info.exitCode() == 0) return true;
            QThread::msleep(100);
        }
        return false;
    }

    QTemporaryDir runtime_;
    QProcessEnvironment env_;
    QProcess server_;
    QProcess recorder_;
    QString recording_;
    QElapsedTimer recordingSince_;  // from the recording's first sound
    qint64 recordedAtStart_ = 0;    // bytes of sound in it then
};

// Why a test cannot listen here, empty when it can (and `pulse` then runs): a sanitizer build,
// whose real-time playback says nothing of what a listener hears, or no sound server.
inline QString whyNotListening(PulseNullSink& pulse) {
#if defined(__SANITIZE_ADDRESS__)
    (void)pulse;
    return QStringLiteral(
        "real-time playback under AddressSanitizer says nothing of what a listener hears; the "
        "plain build runs this test");
#else
    QString why;
    if (pulse.start(&why)) return {};
    return why.isEmpty() ? QStringLiteral("PulseAudio did not start here") : why;
#endif
}

// The playing side of an audible test: this test program run again as a child on the sink's
// server, with only `filter` and the disabled tests run and `variables` in its environment.
// The recording stops once the child has ended and the recording has caught up with the sink.
struct ChildRun {
    bool finished = false;
    int exitCode = -1;
    QByteArray output;
};

inline ChildRun runChild(PulseNullSink& pulse, const QString& filter,
                         std::initializer_list<std::pair<const char*, QString>> variables,
                         int timeoutMs = 90000) {
    QProcess player;
    QProcessEnvironment env = pulse.environment();
    for (const auto& [name, value] : variables) env.insert(QString::fromLatin1(name), value);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    player.setProcessEnvironment(env);
    player.setProcessChannelMode(QProcess::MergedChannels);
    player.start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--gtest_filter=") + filter,
                  QStringLiteral("--gtest_also_run_disabled_tests")});
    ChildRun run;
    if (player.waitForStarted(10000)) run.finished = player.waitForFinished(timeoutMs);
    run.output = player.readAll();
    if (!run.finished) run.output += "\n(the child did not start or end in time)";
    pulse.recordOnFor(300);
    pulse.stop();
    run.exitCode = player.exitCode();
    return run;
}

}  // namespace audible
