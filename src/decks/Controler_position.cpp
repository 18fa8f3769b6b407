// Position following: the waveforms' marker, the album-art progress and the controllers'
// position bars brought to the player's position (the main loop asks about ten times a
// second). A deck that stands still costs one position query.
#include <cmath>

#include "core/CatchAll.h"
#include "decks/Controler.h"
#include "decks/DeckControllerSink.h"
#include "decks/DeckPanesWindow.h"
#include "decks/PlaybackState.h"
#include "platform/TickClock.h"
#include "playback/MyPlayer.h"

namespace {

// The album art redraws its progress only when it moves by more than this (per cent).
constexpr double kProgressStep = 0.33;
// The controllers' position bars get at most one update this often, for both decks.
constexpr std::int64_t kControllerTicks = 30;
std::int64_t delayOut = 0;

}  // namespace

void Controler::curpos_click() {
    catchAll("Controler.curpos_click", [this] {
        // The views follow the place heard without raising ValueChanged (which seeks).
        const double position = player()->HeardPosition();
        if (CurPos->value() == position) return;
        CurPos->updateValue(position);
        if (loopWave->isVisible()) loopWave->updateValue(position);

        // The left deck's view is the main album art; with discrete outputs and no mixer
        // panel the views go by role instead.
        const PlaybackState& state = Seam<PlaybackStateView>::get().playbackState();
        DeckPanesWindow& window = Seam<DeckPanesWindow>::get();
        bool nextView = !isLeftController();
        if (state.discreteoutput && !window.mixerShown()) nextView = state.DeckCurrent != this;
        const double shown = window.albumArtProgress(nextView);
        const double segue = lengthSegueTime();
        // No segue point (no track, a failed open): no progress to show.
        if (shown >= 0 && segue > 0) {
            const double percent = position / segue * 100;
            if (std::abs(shown - percent) > kProgressStep)
                window.setAlbumArtProgress(nextView, percent);
        }

        const std::int64_t now = platform::ticks();
        if (now > delayOut + kControllerTicks || now < delayOut) {
            delayOut = now;
            Seam<DeckControllerSink>::get().updatePosition(isLeftController(), position, Length());
        }
    });
}
