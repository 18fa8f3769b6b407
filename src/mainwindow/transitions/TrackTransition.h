#pragma once
// The track transition (nextsong): moves the queue on by one row and puts the cued track on
// air. Entry checks (deck roles, an empty queue, a dirty cue queued for later), the rows on
// air and next (breaks, markers, rows that are not tracks, the top of the hour), the
// early-skip play count, then the start of the next deck, the hand-over and the completion.
// Any failure ends it with nextSongInProgress cleared and the main loop running again.
#include <cstdint>

#include "mainwindow/transitions/TrackTransitionContext.h"

namespace TrackTransition {

// The queued actions of a transition refused for a dirty cue, each with the count of
// transitions made when it was queued: a transition that comes first makes it stale.
inline constexpr const char* kQueuedAction = "nextsong";
inline constexpr const char* kQueuedMixerAdvance = "nextsongMixerAdvance";

// Deck roles before a transition: unset roles default to the left deck on air and the right
// deck idle, and the two roles never name the same deck.
void settleRoles(DeckRoles& decks);

// A track taken off air before a quarter of the span from its start point to its segue point
// loses the play its start counted.
void correctEarlySkip(TransitionContext& ctx);

// The whole transition, under its catch-all ("form1.nextsong"). `heardAt` is when the next
// track became audible, where a mixer fade brought it in before the transition (the Advance
// command's slam fade); without it, the moment the transition starts the next deck.
void nextsong(TransitionContext& ctx, bool mixerAdvance, const QDateTime& heardAt = {});

}  // namespace TrackTransition
