#pragma once
// MIDI preset files (".rizu"): XML-looking text in a fixed line layout, UTF-8 with LF line
// ends. The reader finds its elements by searching each line for fixed texts; it is no XML
// parser, and the writer escapes nothing (a name with "&" or "<" goes in as it stands and
// reads back the same, so other XML tools may refuse such a file).
#include <QString>
#include <utility>

#include "devices/MidiMapping.h"

namespace midipreset {

inline const QString kExtension = QStringLiteral(".rizu");

// The outcome of a read or a write: empty when it went well, else the message to show.
struct Outcome {
    QString message;
    bool ok() const { return message.isEmpty(); }
};

// LoadCodes: reads the preset into the mapping. The list is rebuilt unassigned and the
// sensitivity reset first; texts, modes and switches change only where the file has a line
// for them; without a crossfader line the crossfader mode becomes "Absolute". On failure
// (no file, missing, unreadable) the mapping is unchanged.
Outcome LoadCodes(const QString& path, MidiMapping& mapping);

// SaveCodes: writes the mapping in the reader's layout, replacing the file whole (a crash
// never leaves half a preset).
Outcome SaveCodes(const QString& path, const MidiMapping& mapping);

// The bytes SaveCodes writes.
QByteArray presetText(const MidiMapping& mapping);

// addDevice's scan: the (manufacturer, model name) of a preset file, without loading it.
// Unreadable: the message, and the pair stays empty.
std::pair<QString, QString> presetDevice(const QString& path, QString* failure);

// The name up to the first ".rizu" (letter case ignored), the whole name without one.
QString captionOf(const QString& fileName);
// The name with ".rizu" added unless it already ends in it (any case).
QString withExtension(const QString& path);

// The slider position of a sensitivity, held to the slider's range, and back.
int sliderFromSensitivity(double sensitivity);

}  // namespace midipreset
