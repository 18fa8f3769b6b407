/*
 * Builds the table of mappable functions, the MIDIcc codes in their own order followed by three
 * output settings, and tells by its name whether a key is an output setting.
 */
#include "devices/MidiFunctionList.h"

#include "devices/MIDIcc.h"

const std::vector<MidiFunction>& midiFunctions() {
    static const std::vector<MidiFunction> rows = [] {
        std::vector<MidiFunction> all;
        for (const MIDIcc::Code& code : MIDIcc::codes())
            all.push_back({QString::fromLatin1(code.name), QString::fromLatin1(code.label)});
        // The output settings: not messages, their code cell holds the value itself.
        all.push_back({QStringLiteral("outLightOn"), QStringLiteral("Out Light On")});
        all.push_back({QStringLiteral("outLightOff"), QStringLiteral("Out Light Off")});
        all.push_back(
            {QStringLiteral("outDataOrderReversed"), QStringLiteral("Out Data Order Reversed")});
        return all;
    }();
    return rows;
}

bool isOutputKey(const QString& key) {
    // Only the prefix is tested, in either case, so a MIDI function named with a leading "out"
    // would count as an output setting.
    return key.startsWith(QLatin1String("out"), Qt::CaseInsensitive);
}
