#pragma once
// The hand-over from the deck that was on air to the deck just started: how the outgoing
// track leaves (fade out, held then faded, cleared at once, or left playing), then the decks'
// roles. In assembly-line mode the started deck's content moves into the left deck and the
// right deck takes the next player index (1, 2, 3, 4, 1 ...), so that outgoing tracks fade
// on their own players; in discrete mode the roles swap and the outgoing deck stops at its
// cue mark. The mixer's waveforms, EQ and crossfader follow.
#include "mainwindow/transitions/TrackTransitionContext.h"

namespace DeckHandOver {

// The player index after this one, in the rotation 1..4.
std::int64_t nextPlayerIndex(std::int64_t index);

void run(TransitionContext& ctx, bool mixerAdvance);

}  // namespace DeckHandOver
