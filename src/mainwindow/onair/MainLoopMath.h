#pragma once
// The one place where playback arithmetic turns doubles into integers and divides by values
// that can be zero (fade lengths, master volume, a level at the end of a hold). A NaN or an
// infinity never reaches an integer: it becomes the fallback, and finite values are clamped
// to the int range before they are truncated towards zero.
#include <cmath>
#include <limits>

namespace onair {

// Truncation towards zero; NaN gives `fallback`, out-of-range values the nearest bound.
inline int truncToInt(double value, int fallback = 0) {
    if (std::isnan(value)) return fallback;
    constexpr double lo = std::numeric_limits<int>::min();
    constexpr double hi = std::numeric_limits<int>::max();
    if (value <= lo) return std::numeric_limits<int>::min();
    if (value >= hi) return std::numeric_limits<int>::max();
    return static_cast<int>(value);
}

// numerator / denominator, or `fallback` when the quotient is not a finite number.
inline double checkedDivide(double numerator, double denominator, double fallback = 0.0) {
    if (denominator == 0.0) return fallback;
    const double q = numerator / denominator;
    return std::isfinite(q) ? q : fallback;
}

// The full level of an output: the track's set level scaled by master volume over its limit
// (0 when the limit is 0).
inline double masterScaled(double levelSet, double masterLimit, double mastervol) {
    return checkedDivide(levelSet * mastervol, masterLimit);
}

}  // namespace onair
