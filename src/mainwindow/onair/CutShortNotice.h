#pragma once
// The notice of a track on air whose file was cut short: its data ends more than a second
// before the length the file states (or stopped decoding while it played, more than a second
// before the length its open found), and its player ends it where its sound ends, as at the
// end of any track (the segue comes there, at its point as set, with no wait). When the deck
// on air has played out (its position reaches its segue point, or the end of its sound), the
// operator is told once, in the report window, with the length the file states and where its
// sound stopped; the deck moved back (cued, sought) and played out again tells again. A track
// taken off air before that tells nothing.
#include "mainwindow/onair/SegueTrigger.h"

namespace onair {

class CutShortNotice {
  public:
    // True on the one pass that finds the deck on air played out on a track cut short.
    bool due(const SegueReading& reading);

  private:
    bool told_ = false;
};

}  // namespace onair
