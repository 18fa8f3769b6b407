/*
 * Converts between seconds and the knob's hundredths, keeping no state.
 */
#include "mainwindow/compactdeck/CompactDeckSeek.h"

#include <algorithm>
#include <cmath>

namespace compactseek {

int knobMaximum(double segueSeconds) {
    // The negated test also turns a NaN into 0.
    if (!(segueSeconds > 0)) return 0;
    // Capped before the cast, since converting a double beyond int's range is undefined.
    return static_cast<int>(std::trunc(std::min(100 * segueSeconds, 2147483647.0)));
}

std::optional<Seek> target(int knobValue, int maximum, double playStart) {
    if (maximum <= 0) return std::nullopt;
    double seconds = std::clamp(knobValue, 0, maximum) / 100.0;
    // With a maximum of 18000, the knob at its end gives 180 s, moved back to 178.
    if (seconds >= maximum / 100.0) seconds = maximum / 100.0 - 2;
    return Seek{seconds, std::min(playStart, seconds - 1)};
}

}  // namespace compactseek
