#include "platform/audio/LevelMeter.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace levelmeter {

float peakOf(const float* x, int samples) {
    float p = 0;
    for (int i = 0; i < samples; ++i) p = std::max(p, std::fabs(x[i]));
    return p;
}

float rmsOf(const float* x, int samples) {
    if (samples <= 0) return 0;
    double s = 0;
    for (int i = 0; i < samples; ++i) s += static_cast<double>(x[i]) * x[i];
    return static_cast<float>(std::sqrt(s / samples));
}

double toDecibels(double linear) {
    return linear > 0 ? 20 * std::log10(linear) : -std::numeric_limits<double>::infinity();
}

}  // namespace levelmeter

void LevelMeter::feed(const float* x, int frames, int channels) {
    if (frames <= 0) return;
    const double peakDb =
        std::max(levelmeter::toDecibels(levelmeter::peakOf(x, frames * channels)), -200.0);
    const double fallen =
        levelDb_.load(std::memory_order_relaxed) - release_ * frames / sampleRate_;
    levelDb_.store(std::max(peakDb, fallen), std::memory_order_relaxed);
    rmsDb_.store(std::max(levelmeter::toDecibels(levelmeter::rmsOf(x, frames * channels)), -200.0),
                 std::memory_order_relaxed);
}

void LevelMeter::silence() {
    levelDb_.store(-200.0, std::memory_order_relaxed);
    rmsDb_.store(-200.0, std::memory_order_relaxed);
}
