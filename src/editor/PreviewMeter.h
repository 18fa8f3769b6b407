#pragma once
// The preview's level meter: two columns of twelve segments, lit from the bottom by the
// player's level scaled by the volume field, with a peak that falls by 4 units a paint.
// Stateless arithmetic; the window paints it.
#include <QColor>
#include <cstdint>

namespace previewmeter {

inline constexpr int kSegments = 12;
inline constexpr int kSegmentStep = 4;  // pixels between segments; y = 0, 4, ..., 44
inline constexpr int kFall = 4;         // units a peak falls per paint

// A raw level (0..255) at the volume factor (percent / 100) in meter units: raw x factor / 5.6,
// at least 0. A full-scale level at 100 % gives 45.
double meterUnits(std::int64_t raw, double factor);
// The shown peak after one paint: jumps up to a higher level, else falls by kFall.
int nextMark(int mark, double level);
// Whether the segment at height y (0 the top) is lit at the shown peak.
inline bool lit(int y, int mark) { return y > 45 - mark; }
// The colour of the segment at height y, lit or not.
QColor segmentColour(int y, bool isLit);

}  // namespace previewmeter
