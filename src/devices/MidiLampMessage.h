#pragma once
// How a lamp or meter output code and its value become one three-byte MIDI message for the
// controller, and the port that sends it. Three console presets take the code as a
// controller number on a fixed status; every other preset reads the code's bytes: below 256
// a controller number on channel 1, up to 65535 status and number, above that status, number
// and value as they stand. An unassigned output (code 0 or below) sends nothing: it would
// otherwise reach the controller as Bank Select on channel 1 at every lamp update.
#include <QString>
#include <cstdint>
#include <optional>

struct MidiMessage {
    std::uint8_t status = 0;
    std::uint8_t first = 0;
    std::uint8_t second = 0;
    bool operator==(const MidiMessage&) const = default;
};

// The message of an output code with its value under the preset shown in the mapping
// window; the data bytes swap while `valueFirst` (MIDIcc.outDataOrderReversed).
std::optional<MidiMessage> lampMessage(std::int64_t code, std::int64_t value,
                                       const QString& presetName, bool valueFirst);

// Where lamp messages go. The default sends nothing (no controller port is open yet).
class MidiOut {
  public:
    virtual ~MidiOut() = default;
    virtual void send(const MidiMessage& /*message*/) {}
};

// encodedecode.ZusendMidiCode: sends the message of an output code with the mapping's
// current data order; nothing for an unassigned code.
void ZusendMidiCode(MidiOut& out, std::int64_t code, std::int64_t value, const QString& presetName);
