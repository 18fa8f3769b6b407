#pragma once
// A break row as the next row of the transition: the break is logged, the deck on air gives
// up its record (a mixer advance cues it back and brings the crossfader home, or in discrete
// output mode swaps the deck roles), the playlist stops, the cue position moves onto the
// break row, the now-playing display shows the break notice and the break's trigger is armed.
// A break that is the last row loads the next playlist or loops the playlist. No track
// starts.
#include "mainwindow/transitions/TrackTransitionContext.h"

namespace BreakRow {

inline constexpr const char* kLogLine = "-- Break --";

void begin(TransitionContext& ctx, bool mixerAdvance);

}  // namespace BreakRow
