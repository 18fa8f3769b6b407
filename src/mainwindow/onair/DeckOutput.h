#pragma once
// Whether a deck can be heard: its player's output ended (the sound server went), stands
// still (the sound server is held up and takes no sound) or no device would take it. No track
// starts on such a deck, none is logged as played, and the watchdogs leave the deck on air alone:
// it plays on from where it stands once the output is back.
class Controler;

namespace onair {

bool deckOutputLost(const Controler* deck);

}  // namespace onair
