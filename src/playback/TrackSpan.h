#pragma once
// Where a track on air starts and where it segues, and when the two leave it nothing to play.
// The main loop starts the transition once a playing track is within kSegueLookAhead of its
// segue point: a track started at that point, or past it, goes on air and off again at once,
// unheard, and still counts and logs as played. A start or an end that would do so is not
// used for that track.
#include <initializer_list>

namespace trackspan {

// The segue is due once the position is this near the segue point (four ticks of 1/60 s).
inline constexpr double kSegueLookAhead = 0.0666;

// True when a track started at `start` plays before its segue point `segue` comes due.
inline bool playsFrom(double start, double segue) { return start + kSegueLookAhead < segue; }

// The first of `starts` (in the order they take precedence: a global start, then the
// record's own cue-in) from which the track plays before `segue`; else the file's start.
inline double cuePoint(std::initializer_list<double> starts, double segue) {
    for (const double start : starts)
        if (playsFrom(start, segue)) return start;
    return 0;
}

// A longest play `limit` ends a track whose segue point lies later, and never at or before
// the track's start.
inline bool limitApplies(double limit, double start, double segue) {
    return segue > limit && playsFrom(start, limit);
}

}  // namespace trackspan
