#pragma once
// The level meter's law, apart from its window: the deck's gain applied to the player's
// levels, the ballistics of the shown levels (at most 25 per pass up or down, never past the
// target), which segments are lit, and the colour of each row of the bars. Levels are on
// the players' linear 0..255 scale; a scaled level may exceed 255 and then lights every
// segment.
#include <cstdint>

#include "core/encodedecode_state.h"

namespace vumeter {

// What the main window holds for the player the meter shows.
struct GainInputs {
    double mastervol = 300;  // the master volume knob; 0 or less: automatic gain's factor
    int masterLimit = 300;   // the master volume at which players are not reduced
    int outvol = 255;        // the volume last applied to the player
    int outvolset = 255;     // the volume set for the player before master and gain
    double autoGainLev = 1;  // the deck's automatic-gain factor
};

// The factor f by which the levels are scaled (as f squared).
double gainFactor(const GainInputs& in);
// A player's level scaled by the gain: trunc(300 / masterLimit x level x f^2), held to
// 0 .. 100000 (a limit of 0 or less counts as the normal 300; what is not finite is 0).
int scaledLevel(std::int64_t level, double factor, int masterLimit);
// One pass of the ballistics from `shown` towards `target`.
int ballistic(int shown, int target);

// A mono level made to look stereo: one side, picked at random, is lowered by
// trunc(trunc(ln r * ln(1 + level / 100)) * min(rate, 1)) for a random r in 1..100000, at
// most about 11.5 % of the level at normal speed and nothing at level 0.
void pseudoStereo(std::int64_t& left, std::int64_t& right, double rate,
                  encodedecode::Random& random);
// Whether the segment at row y of a bar of height h is lit at level `mark`:
// (h - y) <= h / (255 / mark), in a form without the division.
bool lit(int y, int h, int mark);

struct Hsv {
    double hue = 0, saturation = 0, value = 0;
};
// The colour of row y (0 at the top) of a bar h rows high, for the theme's foreground hue:
// darker and fully saturated at the bottom, brighter and less saturated at the top, in a hue
// somewhat below the foreground's. The components are as the formula gives them; the
// caller's colour constructor brings them into range.
Hsv rowColour(int y, int h, double foreHue);

}  // namespace vumeter
