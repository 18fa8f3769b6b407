#pragma once
// The arithmetic of a level strip's lines: the level a deck puts out, as the strip draws it,
// and the colour and length of one line at a level.
#include <QColor>
#include <cstdint>

namespace levellines {

// Pixel rows the picture scrolls per second of playback.
constexpr double kRowsPerSecond = 170;
// Length of a line at level 1, in pixels.
constexpr double kFullLength = 71;
// A jump of more rows than this leaves the uncovered rows empty.
constexpr int kMostRowsDrawn = 200;

// The deck's output on the meter's 0..255 scale: the player's meter average scaled by the
// square of its fader and automatic gain, lowered while automatic gain raises the limit.
// Truncated towards zero.
std::int64_t outputLevel(double meterAverage, double autoGain, int outvolset, int masterLimit);

// The colour of a line at a level (0 silence, about 1 full scale, may exceed 1) on the hue of
// the base colour: quiet rows dark and saturated, loud rows bright with the hue turned back.
// Saturation and value beyond 0..1 are held at the ends, the hue wraps around the circle.
QColor lineColour(double level, const QColor& base);

// The three HSV parts before they are held in range: hue offset from the base hue,
// saturation and value.
struct Hsv {
    double hueOffset, saturation, value;
};
Hsv lineHsv(double level);

}  // namespace levellines
