/*
 * Writes test audio in which the expected value of every sample can be computed from its frame
 * number. One writer lays down the 44-byte header and then the samples, which it asks for through
 * a callback, frame by frame and channel by channel within a frame. The sine and ramp helpers only
 * supply such callbacks, and the last function turns a ramp sample back into its frame number.
 */
#pragma once
// Small WAV files written by the audio tests: 32-bit float PCM, so levels are exact.
#include <QFile>
#include <QString>
#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>
#include <vector>

namespace audiotest {

// sample(frame, channel) gives each value.
inline bool writeFloatWav(const QString& path, int rate, int channels, std::int64_t frames,
                          const std::function<float(std::int64_t, int)>& sample) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return false;
    const auto u32 = [&](std::uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    const auto u16 = [&](std::uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    const std::uint32_t dataBytes = std::uint32_t(frames * channels * 4);
    f.write("RIFF", 4);
    // The size leaves out the 8 bytes of "RIFF" and the size itself: 4 for "WAVE", 24 for the
    // format chunk and 8 for the data chunk's header make 36.
    u32(36 + dataBytes);
    f.write("WAVEfmt ", 8);
    u32(16);
    u16(3);  // IEEE float
    u16(std::uint16_t(channels));
    u32(std::uint32_t(rate));
    u32(std::uint32_t(rate * channels * 4));
    u16(std::uint16_t(channels * 4));
    u16(32);
    f.write("data", 4);
    u32(dataBytes);
    std::vector<float> block;
    // The inner loop advances n, so 10000 frames go out as blocks of 4096, 4096 and 1808.
    for (std::int64_t n = 0; n < frames;) {
        block.clear();
        for (int k = 0; k < 4096 && n < frames; ++k, ++n)
            for (int c = 0; c < channels; ++c) block.push_back(sample(n, c));
        f.write(reinterpret_cast<const char*>(block.data()), qint64(block.size() * 4));
    }
    return true;
}

inline bool writeSine(const QString& path, double freq, float amplitude, double seconds,
                      int rate = 48000, int channels = 2) {
    // The length is cut to whole frames, and all channels get the same value because the callback
    // ignores its channel argument.
    return writeFloatWav(
        path, rate, channels, std::int64_t(seconds * rate), [&](std::int64_t n, int) {
            return float(amplitude * std::sin(2 * std::numbers::pi * freq * n / rate));
        });
}

// Each sample holds its own frame number / 100000 (exact in float), to check positions.
inline bool writeRamp(const QString& path, double seconds, int rate = 48000) {
    return writeFloatWav(path, rate, 2, std::int64_t(seconds * rate),
                         [](std::int64_t n, int) { return float(n) / 100000.0f; });
}

// The factor must match the divisor in writeRamp. Rounding absorbs the float's error, so a
// neighbouring frame is not reported.
inline std::int64_t frameOf(float sample) { return std::llround(double(sample) * 100000.0); }

}  // namespace audiotest
