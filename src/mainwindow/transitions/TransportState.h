#pragma once
// The visible transport state at the transition. Before the hand-over: the compact deck
// shows the started track, the Pause menu reads "Pause", and the queue's cue position moves
// onto the started row (its time leaves the total, the view keeps its rows). After it: the
// idle deck is emptied for the next cue, the now-playing display is redrawn, the idle side's
// automatic gain is reset and the playing deck shows it plays.
#include "mainwindow/transitions/TrackTransitionContext.h"

namespace TransportState {

void showStartedTrack(TransitionContext& ctx);
void settleDecks(TransitionContext& ctx);

}  // namespace TransportState
