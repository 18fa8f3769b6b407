#pragma once
// What run_program.sh's null sink "listen" plays, recorded from its monitor with parec while a
// SinkRecording lives, the level of one frequency between two moments of the recording, and
// the recording read as the tones it holds, 50 ms at a time.
#include <signal.h>

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "support/SignalChild.h"
#include "support/ToneStation.h"
#include "xvfb/XDriver.h"

namespace sinkrecording {

using tonestation::kRate;

class SinkRecording {
  public:
    // What the sink `sink` plays, its channels as the map names them (recorded as they are,
    // never mixed into others).
    explicit SinkRecording(const QString& path,
                           QProcessEnvironment env = QProcessEnvironment::systemEnvironment(),
                           const QString& sink = QStringLiteral("listen"),
                           const QString& channelMap = QStringLiteral("front-left,front-right"))
        : path_(path), channels_(int(channelMap.count(u',')) + 1) {
        // A recording made before under the same name would be read as this one's start.
        QFile::remove(path);
        parec_.setProcessEnvironment(env);
        parec_.start(QStringLiteral("parec"),
                     {"-d", sink + QStringLiteral(".monitor"), "--file-format=wav", "--rate=48000",
                      QStringLiteral("--channels=%1").arg(channels_),
                      QStringLiteral("--channel-map=") + channelMap, "--latency-msec=20", path});
        parec_.waitForStarted(10000);
        startTheClock();
        xdriver::pause(500);
    }
    ~SinkRecording() {
        if (parec_.state() == QProcess::NotRunning) return;
        parec_.kill();
        parec_.waitForFinished(5000);
    }
    // Seconds since the recording started: where a moment falls in it (within the sink's
    // latency).
    double seconds() const { return recordedAtStart_ + clock_.nsecsElapsed() / 1e9; }
    // Mono samples of what has been recorded so far, the recording going on.
    std::vector<double> soFar() const { return tonestation::readRecording(path_); }
    // Mono samples of what was recorded.
    std::vector<double> stop() {
        end();
        return tonestation::readRecording(path_);
    }
    // The interleaved samples of what was recorded, both channels.
    std::vector<qint16> stopStereo() {
        end();
        return tonestation::readStereo(path_);
    }
    // Each channel of what was recorded, as samples of full scale 1.
    std::vector<std::vector<double>> stopChannels() {
        end();
        QFile file(path_);
        auto channels = std::vector<std::vector<double>>(std::size_t(channels_));
        if (!file.open(QIODevice::ReadOnly)) return channels;
        const QByteArray bytes = file.readAll();
        const qsizetype data = bytes.indexOf("data");
        if (data < 0) return channels;
        const auto* pcm = reinterpret_cast<const qint16*>(bytes.constData() + data + 8);
        const auto frames = std::size_t((bytes.size() - data - 8) / (2 * channels_));
        for (std::size_t f = 0; f < frames; ++f)
            for (std::size_t c = 0; c < channels.size(); ++c)
                channels[c].push_back(pcm[f * channels.size() + c] / 32768.0);
        return channels;
    }

    // Ends the recording, the file left for its reader. parec writes the file's length on
    // SIGINT.
    void end() {
        signalChild(parec_, SIGINT);
        if (!parec_.waitForFinished(10000)) parec_.kill();
    }

  private:
    // The clock starts once parec has written its first sound, at the length written by then:
    // parec takes a moment to reach the server (over a second on a busy machine), and a clock
    // started with the process would place every moment that much too late in the file.
    void startTheClock() {
        QElapsedTimer waited;
        waited.start();
        for (;;) {
            QFile file(path_);
            const QByteArray head = file.open(QIODevice::ReadOnly) ? file.read(4096) : QByteArray();
            const qsizetype data = head.indexOf("data");
            const qint64 sound = data < 0 ? 0 : file.size() - (data + 8);
            if (sound > 0 || waited.elapsed() > probesteps::scaled(30000)) {
                clock_.start();
                recordedAtStart_ = double(std::max<qint64>(0, sound)) / (2.0 * channels_ * kRate);
                return;
            }
            xdriver::pause(5);
        }
    }

    QString path_;
    int channels_;
    QProcess parec_;
    QElapsedTimer clock_;
    double recordedAtStart_ = 0;  // seconds of sound in the file as the clock started
};

// The level of a frequency between two moments of the recording (seconds), in dB.
inline double toneDb(const std::vector<double>& x, double from, double to, double hz) {
    const auto first = static_cast<std::size_t>(std::max(0.0, from) * kRate);
    const auto count = static_cast<std::size_t>(std::max(0.0, to - from) * kRate);
    return 20 * std::log10(std::max(1e-9, tonestation::toneLevel(x, first, count, hz)));
}

// What each 50 ms of a recording holds: the index of the loudest of the tones, or -1 for
// silence (no tone above a tenth of the loudest level heard anywhere); and how much of each
// window sounds, without the server's fill-in (the samples exactly 0 for longer than a
// millisecond, as the server renders a stream that gave it nothing in time).
struct Heard {
    std::vector<int> windows;
    std::vector<double> sounding;  // seconds of each window
    static constexpr double kWindow = 0.05;

    Heard(const std::vector<double>& samples, const std::vector<int>& tones) {
        const auto n = static_cast<std::size_t>(kWindow * kRate);
        const std::vector<bool> filled = filledIn(samples);
        std::vector<std::vector<double>> levels;
        double loudest = 0;
        for (std::size_t at = 0; at + n <= samples.size(); at += n) {
            std::vector<double> here;
            for (int hz : tones) here.push_back(tonestation::toneLevel(samples, at, n, hz));
            loudest = std::max(loudest, *std::max_element(here.begin(), here.end()));
            levels.push_back(here);
            const auto gaps = std::count(filled.begin() + std::ptrdiff_t(at),
                                         filled.begin() + std::ptrdiff_t(at + n), true);
            sounding.push_back(double(n - std::size_t(gaps)) / kRate);
        }
        for (const auto& here : levels) {
            const auto top = std::max_element(here.begin(), here.end());
            windows.push_back(
                loudest > 0.001 && *top > loudest / 10 ? static_cast<int>(top - here.begin()) : -1);
        }
    }
    // The tones in the order they sound, each once per run of windows.
    std::vector<int> order() const {
        std::vector<int> out;
        for (int w : windows)
            if (w >= 0 && (out.empty() || out.back() != w)) out.push_back(w);
        return out;
    }
    // The longest run of silence between the first and the last sound, in seconds.
    double longestGap() const {
        const auto first =
            std::find_if(windows.begin(), windows.end(), [](int w) { return w >= 0; });
        const auto last =
            std::find_if(windows.rbegin(), windows.rend(), [](int w) { return w >= 0; });
        if (first == windows.end()) return 0;
        int run = 0, longest = 0;
        for (auto it = first; it != last.base(); ++it) {
            run = *it < 0 ? run + 1 : 0;
            longest = std::max(longest, run);
        }
        return longest * kWindow;
    }
    double secondsOf(int tone) const {
        return double(std::count(windows.begin(), windows.end(), tone)) * kWindow;
    }
    // The seconds the tone sounds: its windows' sound, without the fill-in beside it. Where a
    // track comes back in pieces between stretches of fill-in, each piece counts for its own
    // length, never for the whole windows it touches.
    double soundingSecondsOf(int tone) const {
        double seconds = 0;
        for (std::size_t w = 0; w < windows.size(); ++w)
            if (windows[w] == tone) seconds += sounding[w];
        return seconds;
    }
    std::string timeline() const {
        std::string line;
        for (int w : windows) line += w < 0 ? '-' : static_cast<char>('1' + w);
        return line;
    }

  private:
    // Each sample that lies in the server's fill-in: a run of exact zeros longer than a
    // millisecond, which no tone holds.
    static std::vector<bool> filledIn(const std::vector<double>& samples) {
        std::vector<bool> filled(samples.size(), false);
        const auto shortest = static_cast<std::size_t>(kRate / 1000);
        for (std::size_t i = 0; i < samples.size();) {
            std::size_t end = i;
            while (end < samples.size() && samples[end] == 0) ++end;
            if (end - i > shortest)
                std::fill(filled.begin() + std::ptrdiff_t(i), filled.begin() + std::ptrdiff_t(end),
                          true);
            i = std::max(end, i + 1);
        }
        return filled;
    }
};

}  // namespace sinkrecording
