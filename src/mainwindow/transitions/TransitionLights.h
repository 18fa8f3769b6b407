#pragma once
// The controller lamps the track transition sends itself: the left deck's loop lamps after
// the started deck's loop button moved into it, the right deck's loop lamps after its reset
// (both in assembly-line mode only), and the playing lamps once the deck on air is set. The
// playing lamps are the left deck's codes whichever deck plays, also in discrete mode: the
// controller's left transport is the one that follows the playlist.
#include <QString>

class DeckControllerSink;

namespace TransitionLights {

// The caption of the left deck's loop button picks the reports: "Out", "Exit", "Loop" (any
// other caption sends none).
void leftLoop(DeckControllerSink& sink, const QString& caption);
void rightLoopReset(DeckControllerSink& sink);
void playing(DeckControllerSink& sink);

}  // namespace TransitionLights
