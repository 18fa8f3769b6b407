/*
 * Measures a block's peak and RMS and publishes both in decibels through two separate relaxed
 * atomics, so a reader may see a new peak beside the previous RMS. Both are floored at -200 dB,
 * which also replaces the minus infinity of a silent block.
 */
#include "platform/audio/LevelMeter.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace levelmeter {

// Eight running values side by side, so that the loops run as vector operations.
float peakOf(const float* x, int samples) {
    float acc[8] = {};
    int i = 0;
    for (; i + 8 <= samples; i += 8)
        for (int k = 0; k < 8; ++k) {
            const float a = std::fabs(x[i + k]);
            acc[k] = acc[k] < a ? a : acc[k];  // as std::max: a NaN sample is passed over
        }
    float p = 0;
    for (; i < samples; ++i) p = std::max(p, std::fabs(x[i]));
    for (float a : acc) p = std::max(p, a);
    return p;
}

float rmsOf(const float* x, int samples) {
    if (samples <= 0) return 0;
    // Summed in double, since a float sum would lose quiet samples added to a large total.
    double acc[4] = {};
    int i = 0;
    for (; i + 4 <= samples; i += 4)
        for (int k = 0; k < 4; ++k) acc[k] += static_cast<double>(x[i + k]) * x[i + k];
    double s = (acc[0] + acc[1]) + (acc[2] + acc[3]);
    for (; i < samples; ++i) s += static_cast<double>(x[i]) * x[i];
    return static_cast<float>(std::sqrt(s / samples));
}

// A NaN fails the comparison too and gives minus infinity.
double toDecibels(double linear) {
    return linear > 0 ? 20 * std::log10(linear) : -std::numeric_limits<double>::infinity();
}

}  // namespace levelmeter

void LevelMeter::feed(const float* x, int frames, int channels) {
    if (frames <= 0) return;
    const double peakDb =
        std::max(levelmeter::toDecibels(levelmeter::peakOf(x, frames * channels)), -200.0);
    // The fall follows the audio's length, not the clock: at the defaults, 480 frames lower the
    // level by 24 * 480 / 48000 = 0.24 dB.
    const double fallen =
        levelDb_.load(std::memory_order_relaxed) - release_ * frames / sampleRate_;
    // The load above and this store are not one atomic step, so the level needs a single writing
    // thread.
    levelDb_.store(std::max(peakDb, fallen), std::memory_order_relaxed);
    rmsDb_.store(std::max(levelmeter::toDecibels(levelmeter::rmsOf(x, frames * channels)), -200.0),
                 std::memory_order_relaxed);
}

void LevelMeter::silence() {
    levelDb_.store(-200.0, std::memory_order_relaxed);
    rmsDb_.store(-200.0, std::memory_order_relaxed);
}
