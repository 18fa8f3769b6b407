#pragma once
// Pacing of buttons that repeat while held, and the test whether play and cue share one
// output. Main thread only.
#include <cstdint>

namespace encodedecode {

// True at most once per `delay` ticks: when more than `delay` ticks have passed since the
// last True answer, or the tick count went back. One pace shared by every caller; a mouse
// down calls it with 0 to restart the pace.
bool AutoRepeatDelayExpired(std::int64_t delay);

// Whether the play and cue outputs, as their names in use and channel pairs have them, play on
// the same device and channel pair as the audio engine opens them (sameOutput). False, after
// reporting, when the settings cannot be read.
bool BothDecksUsingSameOutputAndChannel();

}  // namespace encodedecode
