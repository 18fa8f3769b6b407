/*
 * Holds the level meter's arithmetic as functions without state of their own; the caller keeps the
 * shown levels and passes them in.
 */
#include "controls/VuMeterModel.h"

#include <algorithm>
#include <cmath>

namespace vumeter {

double gainFactor(const GainInputs& in) {
    double f = 0;
    if (in.mastervol > 0)
        f = (double(in.masterLimit) / in.mastervol) * (in.outvol / 255.0);
    else
        f = in.autoGainLev * in.outvolset / 255.0;
    return std::isfinite(f) ? f : 0;
}

int scaledLevel(std::int64_t level, double factor, int masterLimit) {
    const double limit = masterLimit > 0 ? masterLimit : 300;
    // The factor counts twice: level 200 with factor 0.5 and limit 300 gives 50.
    const double scaled = std::trunc(300.0 / limit * (double(level) * factor * factor));
    if (!std::isfinite(scaled)) return 0;
    return static_cast<int>(std::clamp(scaled, 0.0, 100000.0));
}

int ballistic(int shown, int target) {
    if (shown < target) {
        shown += 25;
        // Stops at the target: from 240 towards 255 the step gives 265 and is cut to 255.
        if (target < shown) shown = target;
    } else {
        shown -= 25;
        if (shown < target) shown = target;
    }
    return shown;
}

void pseudoStereo(std::int64_t& left, std::int64_t& right, double rate,
                  encodedecode::Random& random) {
    const double r = static_cast<double>(random.InRange(1, 100000));
    // Takes the left level as the mono level. At 200 the drop is at most trunc(11.51 * 1.0986) =
    // 12.
    auto d = static_cast<std::int64_t>(std::trunc(std::log(r) * std::log(1 + left / 100.0)));
    d = static_cast<std::int64_t>(std::trunc(static_cast<double>(d) * std::min(rate, 1.0)));
    if (random.InRange(1, 2) == 1)
        right -= d;
    else
        left -= d;
}

// With h 100 and mark 51, the rows from y = 80 down are lit.
bool lit(int y, int h, int mark) { return double(h - y) * 255.0 <= double(h) * mark; }

Hsv rowColour(int y, int h, double foreHue) {
    const double t = h > 0 ? 1.0 - double(y) / h : 0.0;
    const double a = std::min(250.0, 230 + t * 250 / 12);
    // The caps here and on b keep both logarithm arguments at 1 or more.
    const double u = std::log(1 + (250 - a));
    const double b = std::min(2020.0, 2000 * t);
    const double w = std::log(1 + (2020 - b));
    Hsv c;
    c.hue = foreHue - 0.0945833 + 0.026 * u;
    c.saturation = 0.8 + 0.069 * u;
    c.value = 3 - 0.35 * w;
    return c;
}

}  // namespace vumeter
