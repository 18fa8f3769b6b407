/*
 * Computes the level, falling peak and segment colours of the preview meter; the caller keeps the
 * mark between paints.
 */
#include "editor/PreviewMeter.h"

#include <cmath>

namespace previewmeter {

double meterUnits(std::int64_t raw, double factor) {
    const double level = static_cast<double>(raw) * factor / 5.6;
    return level < 0 ? 0 : level;
}

int nextMark(int mark, double level) {
    if (level > mark) return static_cast<int>(std::trunc(level));
    return mark - kFall;  // silence pulls a mark below 0 back to 0: it stays near 0
}

QColor segmentColour(int y, bool isLit) {
    if (y == 0) return isLit ? QColor(255, 0, 0) : QColor(100, 60, 60);
    if (!isLit) return QColor(60, 60, 80);
    // From y = 44 up to y = 4, k grows from 1 to 41, so lit segments brighten upwards.
    const int k = 45 - y;
    return QColor(3 * k + 12, 3 * k + 106, 3 * k + 125);
}

}  // namespace previewmeter
