#pragma once
// A track the transition put on air whose player gave no sound from where it started: its
// data stopped decoding right there (its file written over since its cue by a tool that kept
// its size and time, damaged where its cue point lies, or on a volume that went away), so the
// player stands at its end at its start. Such a start is no play: it is passed over as a row
// whose open failed is, told the same way, and the play the transition logged and counted for
// it is taken back; the segue to the row after it comes at once, as at any track's end.
// The watch follows each deck put on air from its start until its sound shows (its position
// moves on from where it started).
#include <cstdint>

#include "mainwindow/onair/SegueTrigger.h"

namespace onair {

class SoundlessStart {
  public:
    // A length no further than this past the start gave no sound from there (seconds).
    static constexpr double kNoSound = 0.05;

    struct Verdict {
        bool soundless = false;  // the start on air gave no sound: no cut short track to tell
        bool passOver = false;   // found on this pass: told, and its play taken back, once
    };
    Verdict pass(const SegueReading& reading);

  private:
    std::int64_t channel_ = 0;
    std::int64_t record_ = 0;
    double startedAt_ = 0;
    bool watching_ = false;
    bool found_ = false;
};

}  // namespace onair
