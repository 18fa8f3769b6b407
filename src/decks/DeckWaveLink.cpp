/*
 * Forwards the waveform views' reads and calls to the one deck it is bound to, except that
 * automatic mode is asked of the main window.
 */
#include "decks/DeckWaveLink.h"

#include "decks/Controler.h"
#include "decks/DeckWindow.h"

double DeckWaveLink::LoopIn() { return deck_.LoopIn; }
void DeckWaveLink::setLoopIn(double seconds) { deck_.LoopIn = seconds; }
double DeckWaveLink::LoopOut() { return deck_.LoopOut; }
double DeckWaveLink::Length() { return deck_.Length(); }
double DeckWaveLink::LoopDuration() { return deck_.LoopDuration(); }
void DeckWaveLink::setLoopDuration(double seconds) { deck_.setLoopDuration(seconds); }
double DeckWaveLink::lengthSegueTime() { return deck_.lengthSegueTime(); }
// The deck is asked for its player only while it has a host; otherwise the view gets null.
MyPlayer* DeckWaveLink::player() { return deck_.hasHost() ? deck_.player() : nullptr; }
bool DeckWaveLink::AutoSegIsOn() { return Seam<DeckWindow>::get().AutoSegIsOn(); }
void DeckWaveLink::LoopReloop() { deck_.LoopReloop(); }
void DeckWaveLink::curpos_click() { deck_.curpos_click(); }
