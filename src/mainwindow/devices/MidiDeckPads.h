#pragma once
// The pads of a MIDI controller's deck sections: each side's pads play the loop functions
// or, in "mem" mode, the cue memories. A pad may be mapped to both a loop function and a
// cue memory; its side's pad mode decides which one it plays. The cue-memory mode switch
// moves a side's pads over to the memories, and every further press moves that deck's
// memory mode on ("Mem", "Set", "Del"); the loop mode switch moves them back. Both sides
// start in loop mode (the modes are not kept).
#include <QString>
#include <cstdint>

class form1;

class MidiDeckPads {
  public:
    // Acts on a press of `function` (a mapped MIDIcc name); false when it is no pad or mode
    // switch. A pad that its side's mode does not play is taken and does nothing.
    bool press(form1& window, const QString& function);
    // The twenty-two pads and the four mode switches, by name.
    static bool isPadFunction(const QString& function);

    QString leftPadsMode, rightPadsMode;  // "", "loop" or "mem"

  private:
    // The pad of that code on its side, in the side's mode; false when it is no pad.
    bool playPad(form1& window, std::int64_t code);
    // The mode switch of that code; false when it is none.
    bool switchMode(form1& window, std::int64_t code);
};
