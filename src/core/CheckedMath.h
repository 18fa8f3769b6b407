#pragma once
// Checked arithmetic for levels, fade marks and positions: a value that can be NaN, infinite
// or out of range never reaches an integer (that conversion is undefined), and a division by
// a value that can be 0 gives a stated fallback.
#include <cmath>
#include <cstdint>
#include <limits>

namespace checked {

// Truncates toward zero; NaN gives 0 and values beyond the range clamp to its ends.
inline std::int64_t truncToInt(double value) {
    if (std::isnan(value)) return 0;
    constexpr double top = 9.2e18;  // below INT64_MAX, exactly representable
    if (value >= top) return static_cast<std::int64_t>(top);
    if (value <= -top) return -static_cast<std::int64_t>(top);
    return static_cast<std::int64_t>(value);
}

// numerator / denominator, or the fallback when the denominator is 0 or the result is not
// a finite number.
inline double ratio(double numerator, double denominator, double fallback) {
    if (denominator == 0.0) return fallback;
    const double result = numerator / denominator;
    return std::isfinite(result) ? result : fallback;
}

}  // namespace checked
