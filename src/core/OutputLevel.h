#pragma once
// A deck's effective output level, the one level law every part of the program uses when it
// works out what a deck is given: its stored level times the automatic-gain factor, divided
// by the master limit over the master volume, truncated toward zero. There is no upper
// bound: automatic gain may lift a deck above its level fader's top.

namespace outputlevel {

// storedLevel x autoGain / (masterLimit / masterVolume), in that order, truncated. A master
// pair whose quotient is not a finite number (a limit of 0) gives 0, as a master volume of 0
// does.
int effective(int storedLevel, double autoGain, int masterLimit, double masterVolume);

}  // namespace outputlevel
