/*
 * Pure arithmetic without shared state: outputLevel reduces a meter reading to a level, and
 * lineColour takes the raw parts from lineHsv and fits them into range.
 */
#include "media/levelstrip/LevelLines.h"

#include <algorithm>
#include <cmath>

namespace levellines {

std::int64_t outputLevel(double meterAverage, double autoGain, int outvolset, int masterLimit) {
    const double gain = autoGain * double(outvolset) / 255.0;
    // Gain counts squared: with autoGain 1, limit 300 and average 100, a fader at 255 gives 100
    // and one at 51 gives 4. A zero limit makes this infinite or NaN, which becomes 0 below.
    const double level = 300.0 / double(masterLimit) * gain * gain * meterAverage;
    return std::isfinite(level) ? std::int64_t(std::trunc(level)) : 0;
}

Hsv lineHsv(double level) {
    // The caps keep both logarithm arguments at 1 or more; this one is reached at level 0.96, the
    // other at 1.01.
    const double a = std::min(230.0 + 250.0 * level / 12.0, 250.0);
    const double l1 = std::log(1.0 + 250.0 - a);
    const double c = std::min(2000.0 * level, 2020.0);
    const double l2 = std::log(1.0 + 2020.0 - c);
    return {-0.0945833 + 0.026 * l1, 0.8 + 0.069 * l1, 3.0 - 0.35 * l2};
}

QColor lineColour(double level, const QColor& base) {
    const Hsv hsv = lineHsv(level);
    // An achromatic base has no hue of its own (-1): red's, like the platform's.
    const double baseHue = std::max(0.0, double(base.hsvHueF()));
    double hue = std::fmod(baseHue + hsv.hueOffset, 1.0);
    // fmod keeps the sign, so a red base (0) with offset -0.09 needs the extra turn to become
    // 0.91.
    if (hue < 0) hue += 1.0;
    return QColor::fromHsvF(float(hue), float(std::clamp(hsv.saturation, 0.0, 1.0)),
                            float(std::clamp(hsv.value, 0.0, 1.0)));
}

}  // namespace levellines
