#pragma once
// The start of the next deck inside the track transition: the transition marked as running
// and the main loop paused, a cue preview ended, the first start of a mixer-driven playlist,
// the wait for a live stream that has not buffered, the fade-in of the new track (held
// ducked under a voice-over that runs out), the start itself, and the new track's record,
// positions, play count and in-playlist mark.
#include "mainwindow/transitions/TrackTransitionContext.h"

namespace NextDeckStart {

// A live stream has buffered, and is heard, once it has played this long (seconds).
constexpr double kBufferedSeconds = 1.0;

enum class Outcome {
    Started,
    // A live stream on the started deck is still buffering: the transition returns with
    // nextSongInProgress still set; the buffering timer calls it again.
    Buffering,
};

// The fade-in of the new track.
struct FadeIn {
    double ticks = 0;  // F, the fade-in length
    bool voiceOverHold = false;
};

// The voice-over run-out: the on-air voice-over's remaining time in ticks less half a
// second when at least one second is left; otherwise the default fade-in.
FadeIn fadeInFor(TransitionContext& ctx, double defaultTicks);

Outcome run(TransitionContext& ctx, bool mixerAdvance);

}  // namespace NextDeckStart
