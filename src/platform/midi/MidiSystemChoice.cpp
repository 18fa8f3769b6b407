#include "platform/midi/MidiSystemChoice.h"

#include <QtGlobal>

#include "platform/midi/AlsaSequencer.h"
#include "platform/midi/NullMidiSystem.h"

namespace platform::midi {

std::unique_ptr<MidiSystem> systemOfThisMachine() {
    if (qEnvironmentVariable("KELVARA_MIDI") == QLatin1String("null"))
        return std::make_unique<NullMidiSystem>();
    return std::make_unique<AlsaSequencer>();
}

}  // namespace platform::midi
