#pragma once
// The end of the track transition: the play logged, automatic gain back, the track taken off
// the requests, the lists redrawn, a queue that ran out continued (the next playlist, or the
// loop), the Play button and the main loop back on, and the segue and vocalist counts. The
// main loop runs between the steps while its timer is off.
#include "mainwindow/transitions/TrackTransitionContext.h"

namespace TrackTransitionCompletion {

// The run of male or female vocalists, up to and including the record.
void countVocalist(OnAirState& state, const QString& vocalist);

// `heardAt`: when the started track became audible, the moment its play is logged at.
void run(TransitionContext& ctx, const QDateTime& heardAt);

}  // namespace TrackTransitionCompletion
