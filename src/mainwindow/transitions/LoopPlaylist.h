#pragma once
// Loop Playlist: with the switch on, a queue that has played its last row starts again from
// its first row. The switch is stored in setting 3330 ("1" on, "0" off).
#include "mainwindow/transitions/PlaylistQueue.h"

namespace LoopPlaylist {

// The stored switch: on only when setting 3330 reads "1".
bool storedOn();
// Toggles the switch and stores the new state at once; returns the new state.
bool toggle(bool wasOn);
// With the switch on, moves the cue position back before the first row (the rows stay where
// they are, so the cueing cues the first row next), then recalculates the total time and
// redraws the list. Returns whether it looped.
bool loopNowIfSet(bool on, PlaylistQueue& queue);

}  // namespace LoopPlaylist
