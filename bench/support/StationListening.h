#pragma once
// The station run's recording read per channel, as parec wrote it (16-bit stereo WAV at
// 48 kHz), without holding it whole: every 50 ms the level of each listened-for tone in each
// channel (a Hann-windowed single-frequency transform, exact for a steady tone at that
// frequency), the position codes' levels in the two channels' mix, and every hole: a run of
// samples quieter than kQuiet in a channel for longer than kHoleMs between the recording's
// first and last sound. The tail of a recording still being written is read the same way, for
// the run's waits on what is heard.
#include <QFile>
#include <QString>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace stationlistening {

constexpr int kRate = 48000;
constexpr int kWindow = kRate / 20;  // 50 ms
constexpr double kWindowSeconds = double(kWindow) / kRate;
// Quieter than this (of 32768) is near-silence: 1 % of the quietest tone a track can sound at
// here (a track 6 dB down by its Sound Check under the microphone's 6 dB of talk-over) stays
// below it for a frame at most as it crosses zero.
constexpr int kQuiet = 98;
constexpr double kHoleMs = 2.0;

// A frequency's level in windows of kWindow samples: the window's cosine and sine tables.
class ToneMeter {
  public:
    explicit ToneMeter(double hz) : cos_(kWindow), sin_(kWindow) {
        double sum = 0;
        for (int n = 0; n < kWindow; ++n) {
            const double hann = 0.5 - 0.5 * std::cos(2 * M_PI * n / (kWindow - 1));
            sum += hann;
            cos_[n] = float(hann * std::cos(2 * M_PI * hz * n / kRate));
            sin_[n] = float(hann * std::sin(2 * M_PI * hz * n / kRate));
        }
        scale_ = 2.0 / sum;
    }
    // The tone's amplitude (of full scale) in one window of a channel.
    double level(const float* x) const {
        float re = 0, im = 0;
        for (int n = 0; n < kWindow; ++n) {
            re += x[n] * cos_[n];
            im += x[n] * sin_[n];
        }
        return scale_ * std::sqrt(double(re) * re + double(im) * im);
    }

  private:
    std::vector<float> cos_, sin_;
    double scale_ = 0;
};

struct Hole {
    double at = 0;  // seconds into the recording
    double ms = 0;
    int channels = 0;  // 1 left, 2 right, 3 both
};

// What each 50 ms of the recording holds.
struct Window {
    std::vector<float> left, right;  // per tone, in the order asked for
    std::vector<float> codes;        // per position code, of the channels' mix
};

struct Listening {
    std::vector<Window> windows;
    std::vector<Hole> holes;
    // Each channel's holes by themselves (left, right), not joined with the other's.
    std::array<std::vector<Hole>, 2> channelHoles;
    double seconds = 0;
    double firstSound = -1, lastSound = -1;  // seconds; -1 when nothing sounded
    bool read = false;
};

namespace detail {

// The byte offset of a WAV file's samples, or -1.
inline qint64 dataOffset(QFile& file) {
    file.seek(0);
    const QByteArray head = file.read(4096);
    const qsizetype data = head.indexOf("data");
    return data < 0 ? -1 : data + 8;
}

// Runs of quiet samples in one channel, kept open across blocks.
struct QuietRun {
    std::int64_t start = -1;
    void sample(std::int64_t at, bool quiet,
                std::vector<std::pair<std::int64_t, std::int64_t>>& out) {
        if (quiet) {
            if (start < 0) start = at;
            return;
        }
        if (start >= 0 && double(at - start) * 1000.0 / kRate > kHoleMs) out.push_back({start, at});
        start = -1;
    }
};

}  // namespace detail

// Reads the WAV at `path` from `fromSeconds` on (a negative value: that many seconds before
// its end), listening for `tones` in each channel and for `codes` in their mix.
inline Listening listen(const QString& path, const std::vector<double>& tones,
                        const std::vector<double>& codes, double fromSeconds = 0) {
    Listening out;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return out;
    const qint64 data = detail::dataOffset(file);
    if (data < 0) return out;
    const qint64 frames = (file.size() - data) / 4;
    qint64 first = fromSeconds >= 0 ? qint64(fromSeconds * kRate)
                                    : std::max<qint64>(0, frames + qint64(fromSeconds * kRate));
    first = std::min(first, frames);
    file.seek(data + first * 4);
    std::vector<ToneMeter> toneMeters, codeMeters;
    for (double hz : tones) toneMeters.emplace_back(hz);
    for (double hz : codes) codeMeters.emplace_back(hz);
    std::vector<float> left(kWindow), right(kWindow), mix(kWindow);
    std::vector<std::pair<std::int64_t, std::int64_t>> quietLeft, quietRight;
    detail::QuietRun runLeft, runRight;
    std::int64_t at = first, firstSound = -1, lastSound = -1;
    for (;;) {
        const QByteArray block = file.read(kWindow * 4);
        if (block.size() < kWindow * 4) break;
        const auto* pcm = reinterpret_cast<const qint16*>(block.constData());
        for (int n = 0; n < kWindow; ++n, ++at) {
            const int l = pcm[2 * n], r = pcm[2 * n + 1];
            left[n] = float(l) / 32768.0f;
            right[n] = float(r) / 32768.0f;
            mix[n] = 0.5f * (left[n] + right[n]);
            const bool quietL = std::abs(l) < kQuiet, quietR = std::abs(r) < kQuiet;
            if (!quietL || !quietR) {
                if (firstSound < 0) firstSound = at;
                lastSound = at;
            }
            runLeft.sample(at, quietL, quietLeft);
            runRight.sample(at, quietR, quietRight);
        }
        Window w;
        for (const ToneMeter& m : toneMeters) {
            w.left.push_back(float(m.level(left.data())));
            w.right.push_back(float(m.level(right.data())));
        }
        for (const ToneMeter& m : codeMeters) w.codes.push_back(float(m.level(mix.data())));
        out.windows.push_back(std::move(w));
    }
    out.read = true;
    out.seconds = double(at - first) / kRate;
    if (firstSound < 0) return out;
    out.firstSound = double(firstSound - first) / kRate;
    out.lastSound = double(lastSound - first) / kRate;
    // A hole lies between the first and the last sound; one in both channels at once is one.
    std::vector<Hole> holes;
    const auto keep = [&](const auto& runs, int channel) {
        for (const auto& [from, to] : runs) {
            if (from <= firstSound || to > lastSound) continue;
            const Hole h{double(from - first) / kRate, double(to - from) * 1000.0 / kRate, channel};
            holes.push_back(h);
            out.channelHoles[std::size_t(channel - 1)].push_back(h);
        }
    };
    keep(quietLeft, 1);
    keep(quietRight, 2);
    std::sort(holes.begin(), holes.end(), [](const Hole& a, const Hole& b) { return a.at < b.at; });
    for (const Hole& h : holes) {
        if (!out.holes.empty() && h.at < out.holes.back().at + out.holes.back().ms / 1000.0) {
            Hole& last = out.holes.back();
            last.channels |= h.channels;
            last.ms = std::max(last.ms, (h.at - last.at) * 1000.0 + h.ms);
            continue;
        }
        out.holes.push_back(h);
    }
    return out;
}

// The loudest level of a tone, over both channels, in the last `seconds` of a recording.
inline double loudestLately(const QString& path, double hz, double seconds) {
    const Listening tail = listen(path, {hz}, {}, -seconds);
    double loudest = 0;
    for (const Window& w : tail.windows)
        loudest = std::max({loudest, double(w.left[0]), double(w.right[0])});
    return loudest;
}

// What the tail of a recording still being written says is on air: the tone heard alone
// (louder than `heard`, every other quieter than `absent`) in its last window, and since when
// it has sounded without a break, on the recording's clock.
class OnAirWatch {
  public:
    OnAirWatch(QString path, std::vector<double> tones, double heard, double absent)
        : path_(std::move(path)), tones_(std::move(tones)), heard_(heard), absent_(absent) {}

    // Reads the last four seconds; `now` is the recording's clock at its end.
    void look(double now) {
        const Listening tail = listen(path_, tones_, {}, -4.0);
        if (tail.windows.empty()) return;
        const auto alone = [&](const Window& w, std::size_t k) {
            if (std::max(w.left[k], w.right[k]) <= heard_) return false;
            for (std::size_t o = 0; o < tones_.size(); ++o)
                if (o != k && std::max(w.left[o], w.right[o]) > absent_) return false;
            return true;
        };
        int found = -1;
        for (std::size_t k = 0; k < tones_.size(); ++k)
            if (alone(tail.windows.back(), k)) found = int(k);
        if (found < 0) {
            tone_ = -1;
            return;
        }
        if (found == tone_) return;
        tone_ = found;
        std::size_t first = tail.windows.size() - 1;
        while (first > 0 && std::max(tail.windows[first - 1].left[std::size_t(found)],
                                     tail.windows[first - 1].right[std::size_t(found)]) > heard_)
            --first;
        since_ = now - tail.seconds + double(first) * kWindowSeconds;
    }
    // The tone on air alone, or -1 (none, or two in a segue).
    int tone() const { return tone_; }
    double secondsOnAir(double now) const { return tone_ < 0 ? 0 : now - since_; }

  private:
    QString path_;
    std::vector<double> tones_;
    double heard_, absent_;
    int tone_ = -1;
    double since_ = 0;
};

inline double dB(double level) { return 20 * std::log10(std::max(level, 1e-9)); }

}  // namespace stationlistening
