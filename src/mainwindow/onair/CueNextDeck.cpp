#include "mainwindow/onair/CueNextDeck.h"

#include "decks/Controler.h"
#include "decks/DeckControllerSink.h"

namespace onair {

std::int64_t CueNextDeck::dbRecord() { return deck_.dbRecord(); }
void CueNextDeck::setDbRecord(std::int64_t record) { deck_.setDbRecord(record); }
std::int64_t CueNextDeck::channel() { return deck_.Channel; }
double CueNextDeck::length() { return deck_.Length(); }

// A failed open keeps its negative code on the deck, as every loader leaves it; the cueing
// reports it in the report window.
void CueNextDeck::setLength(double seconds) { deck_.setLength(seconds); }
double CueNextDeck::lengthSegueTime() { return deck_.lengthSegueTime(); }
void CueNextDeck::setLengthSegueTimeOverride(double seconds) {
    deck_.LengthSegueTimeOverride = seconds;
}
void CueNextDeck::setCueMark(double seconds) { deck_.CueMark = seconds; }
bool CueNextDeck::pitchLock() { return deck_.pitchLock && deck_.pitchLock->value(); }
void CueNextDeck::updateTrackDisplay() { deck_.updateTrackDisplay(); }

// The loop of the track before is left (its button and lamps back to "Loop", the player's
// selection cleared); the new track's loop starts at 0 and reaches its end (a fraction of 1).
void CueNextDeck::clearLoop() {
    if (deck_.hasHost()) deck_.LoopExit();
    deck_.LoopIn = 0;
    deck_.LoopOut = 1.0;
}

void CueNextDeck::cueToMark() {
    if (deck_.hasHost()) deck_.cuebutt_click();
}

void CueNextDeck::showCued() {
    if (deck_.cuebutt && !deck_.cuebutt->value()) deck_.cuebutt->setValue(true);
    if (deck_.playbutt && deck_.playbutt->value()) deck_.playbutt->setValue(false);
    deck_.playing = false;
    using Lamp = DeckControllerSink::MidiLamp;
    DeckControllerSink& lamps = Seam<DeckControllerSink>::get();
    const bool left = deck_.isLeftController();
    lamps.midiLamp(Lamp::PlayPauseBlink, left, false);
    lamps.midiLamp(Lamp::PlayPause, left, false);
    lamps.midiLamp(Lamp::Cue, left, true);
}

void CueNextDeck::showEmpty() {
    deck_.setLength(0);
    deck_.CueMark = 0;
    if (deck_.hasHost()) deck_.curpos_click();
    deck_.updateTimeDelay = Controler::kRedrawClock;
    if (deck_.hasHost()) deck_.updateTime(false);
    redrawForCue();
}

void CueNextDeck::applyPitch() {
    if (!deck_.hasHost()) return;
    deck_.pitchBar_click();
    deck_.pitchFineBar_Click();
}

void CueNextDeck::redrawForCue() {
    deck_.updateTimeDelay = Controler::kRedrawClock;
    if (deck_.CurPos) deck_.CurPos->update();
    if (deck_.loopWave) deck_.loopWave->update();
}

void CueNextDeck::play() {
    if (deck_.hasHost()) deck_.startStreamToBuffer();
}

}  // namespace onair
