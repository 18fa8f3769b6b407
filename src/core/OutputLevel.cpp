/*
 * Works in double and converts to int only after the range checks: stored level 50, gain 1.5,
 * limit 100 and volume 80 give 75 / 1.25 = 60.
 */
#include "core/OutputLevel.h"

#include <cmath>
#include <limits>

namespace outputlevel {

int effective(int storedLevel, double autoGain, int masterLimit, double masterVolume) {
    const double level = storedLevel * autoGain / (double(masterLimit) / masterVolume);
    if (!std::isfinite(level)) return 0;
    constexpr double top = double(std::numeric_limits<int>::max());
    if (level >= top) return std::numeric_limits<int>::max();
    if (level <= -top) return -std::numeric_limits<int>::max();
    return int(std::trunc(level));
}

}  // namespace outputlevel
