#pragma once
// What run_program.sh's null sink "listen" plays, recorded from its monitor with parec while a
// SinkRecording lives (read whole once it ends, or piece by piece as it grows), the level of
// one frequency between two moments of the recording, and the recording read as the tones it
// holds, 50 ms at a time.
#include <signal.h>

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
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
    // Mono samples of what was recorded since the last call (at the first, since the start),
    // the recording going on: each frame read once, from the file's end only, and a frame
    // parec has written in part left for the next call.
    std::vector<double> since() {
        QFile file(path_);
        if (!file.open(QIODevice::ReadOnly)) return {};
        if (readTo_ == 0) {
            const qsizetype start = soundStart(file.read(4096));
            if (start < 0) return {};  // the header not yet written
            readTo_ = start;
        }
        const qint64 frame = 2 * channels_;
        const qint64 whole = (file.size() - readTo_) / frame * frame;
        if (whole <= 0 || !file.seek(readTo_)) return {};
        const QByteArray bytes = file.read(whole);
        const qsizetype frames = bytes.size() / frame;
        readTo_ += frames * frame;
        const auto* pcm = reinterpret_cast<const qint16*>(bytes.constData());
        std::vector<double> mono;
        mono.reserve(std::size_t(frames));
        for (qsizetype f = 0; f < frames; ++f) {
            double sum = 0;
            for (int c = 0; c < channels_; ++c) sum += pcm[f * channels_ + c];
            mono.push_back(sum / (32768.0 * channels_));
        }
        return mono;
    }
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
        const qsizetype sound = soundStart(bytes);
        if (sound < 0) return channels;
        const auto* pcm = reinterpret_cast<const qint16*>(bytes.constData() + sound);
        const auto frames = std::size_t((bytes.size() - sound) / (2 * channels_));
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
    // Where the sound begins in a file that starts with these bytes: after the header's
    // "data" chunk head; -1 while parec has not yet written it.
    static qsizetype soundStart(const QByteArray& head) {
        const qsizetype data = head.indexOf("data");
        return data < 0 ? -1 : data + 8;
    }
    // The clock starts once parec has written its first sound, at the length written by then:
    // parec takes a moment to reach the server (over a second on a busy machine), and a clock
    // started with the process would place every moment that much too late in the file.
    void startTheClock() {
        QElapsedTimer waited;
        waited.start();
        for (;;) {
            QFile file(path_);
            const QByteArray head = file.open(QIODevice::ReadOnly) ? file.read(4096) : QByteArray();
            const qsizetype start = soundStart(head);
            const qint64 sound = start < 0 ? 0 : file.size() - start;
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
    qint64 readTo_ = 0;           // the file's bytes since() has read, its header with them
};

// The level of a frequency between two moments of the recording (seconds), in dB.
inline double toneDb(const std::vector<double>& x, double from, double to, double hz) {
    const auto first = static_cast<std::size_t>(std::max(0.0, from) * kRate);
    const auto count = static_cast<std::size_t>(std::max(0.0, to - from) * kRate);
    return 20 * std::log10(std::max(1e-9, tonestation::toneLevel(x, first, count, hz)));
}

// The tones' levels in each 50 ms of a recording, its samples given in pieces as it grows
// (each piece the samples that follow the last): the index of the loudest of the tones in a
// window, or -1 for silence (no tone above a tenth of the loudest level heard anywhere yet).
class ToneWindows {
  public:
    static constexpr double kWindow = 0.05;
    static constexpr auto kWindowSamples = static_cast<std::size_t>(kWindow * kRate);

    explicit ToneWindows(std::vector<int> tones) : tones_(std::move(tones)) {}

    // The windows the samples complete; the samples short of a window wait for the next piece.
    void add(const std::vector<double>& samples) {
        rest_.insert(rest_.end(), samples.begin(), samples.end());
        std::size_t at = 0;
        for (; at + kWindowSamples <= rest_.size(); at += kWindowSamples) {
            std::vector<double> here;
            for (int hz : tones_)
                here.push_back(tonestation::toneLevel(rest_, at, kWindowSamples, hz));
            loudest_ = std::max(loudest_, *std::max_element(here.begin(), here.end()));
            levels_.push_back(std::move(here));
        }
        rest_.erase(rest_.begin(), rest_.begin() + std::ptrdiff_t(at));
    }
    std::size_t size() const { return levels_.size(); }
    int toneOf(std::size_t window) const {
        const auto& here = levels_[window];
        const auto top = std::max_element(here.begin(), here.end());
        return loudest_ > 0.001 && *top > loudest_ / 10 ? static_cast<int>(top - here.begin()) : -1;
    }
    double secondsOf(int tone) const {
        std::size_t count = 0;
        for (std::size_t w = 0; w < size(); ++w) count += toneOf(w) == tone;
        return double(count) * kWindow;
    }

  private:
    std::vector<int> tones_;
    std::vector<double> rest_;  // the samples after the last whole window
    std::vector<std::vector<double>> levels_;
    double loudest_ = 0;
};

// What each 50 ms of a recording holds: the index of the loudest of the tones, or -1 for
// silence (as ToneWindows tells them); and how much of each window sounds, without the
// server's fill-in (the samples exactly 0 for longer than a millisecond, as the server
// renders a stream that gave it nothing in time).
struct Heard {
    std::vector<int> windows;
    std::vector<double> sounding;  // seconds of each window
    static constexpr double kWindow = ToneWindows::kWindow;

    Heard(const std::vector<double>& samples, const std::vector<int>& tones) {
        const std::size_t n = ToneWindows::kWindowSamples;
        ToneWindows levels(tones);
        levels.add(samples);
        const std::vector<bool> filled = filledIn(samples);
        for (std::size_t w = 0; w < levels.size(); ++w) {
            windows.push_back(levels.toneOf(w));
            const std::size_t at = w * n;
            const auto gaps = std::count(filled.begin() + std::ptrdiff_t(at),
                                         filled.begin() + std::ptrdiff_t(at + n), true);
            sounding.push_back(double(n - std::size_t(gaps)) / kRate);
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
