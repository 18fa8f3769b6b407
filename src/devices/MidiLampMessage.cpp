/*
 * Builds the three-byte message for a lamp code and passes it to the output port. lampMessage
 * works from its arguments alone; ZusendMidiCode adds the live data order from MIDIcc and sends
 * only when a message came back.
 */
#include "devices/MidiLampMessage.h"

#include "devices/MIDIcc.h"

namespace {

std::uint8_t byteOf(std::int64_t value) { return std::uint8_t(value & 255); }

// The console presets that read a lamp code as a controller number on a status of their own.
std::optional<std::uint8_t> fixedStatusOf(const QString& preset) {
    const auto is = [&preset](const char* caption) {
        return preset.compare(QLatin1String(caption), Qt::CaseInsensitive) == 0;
    };
    if (is("Hercules DJ Console Rmx") || is("Hercules DJ Console MK2")) return 176;
    if (is("Hercules DJ Console")) return 177;
    return std::nullopt;
}

}  // namespace

std::optional<MidiMessage> lampMessage(std::int64_t code, std::int64_t value,
                                       const QString& presetName, bool valueFirst) {
    if (code <= 0) return std::nullopt;
    std::uint8_t status = 176, number = byteOf(code), data = byteOf(value);
    if (const auto fixed = fixedStatusOf(presetName)) {
        // The preset is tested before the size of the code, so here only the code's low byte
        // counts.
        status = *fixed;
    } else if (code >= 65536) {
        // 9452671 gives status 144, number 60 and data 127; the caller's value is not used.
        status = byteOf(code / 65536);
        number = byteOf(code / 256);
        data = byteOf(code);
    } else if (code >= 256) {
        status = byteOf(code / 256);
    }
    return valueFirst ? MidiMessage{status, data, number} : MidiMessage{status, number, data};
}

void ZusendMidiCode(MidiOut& out, std::int64_t code, std::int64_t value,
                    const QString& presetName) {
    if (const auto message = lampMessage(code, value, presetName, MIDIcc::outDataOrderReversed))
        out.send(*message);
}
