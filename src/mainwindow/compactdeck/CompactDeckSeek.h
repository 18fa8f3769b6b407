#pragma once
// Where the compact deck's position knob sends the deck on air. The knob counts hundredths
// of a second up to the segue point; a move to its very end lands 2 seconds before the segue
// point, and a move before the point the elapsed time counts from moves that point to one
// second before the target.
#include <cstdint>
#include <optional>

namespace compactseek {

// The knob's maximum for a segue point: 100 x seconds, truncated.
int knobMaximum(double segueSeconds);

struct Seek {
    double seconds = 0;    // where the player goes
    double playStart = 0;  // cueinticks after the move
};

// The move for a knob value; nothing when the deck on air has no segue point (no record),
// whose target would lie before the start of the file.
std::optional<Seek> target(int knobValue, int maximum, double playStart);

}  // namespace compactseek
