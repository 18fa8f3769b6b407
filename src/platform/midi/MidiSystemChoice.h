#pragma once
// Which MIDI service the program opens on this machine.
#include <memory>

#include "platform/midi/MidiSystem.h"

namespace platform::midi {

// The ALSA sequencer, or the null service (no devices) where KELVARA_MIDI=null asks for it.
std::unique_ptr<MidiSystem> systemOfThisMachine();

}  // namespace platform::midi
