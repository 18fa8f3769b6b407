#pragma once
// The side-car XML file beside a WAV file (Song.xml beside Song.wav): its catalogue elements
// fill the tag fields the WAV chunk reader left empty, and build the publisher text.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace ReadTagsMod {

struct TagFields;

// Side-car files larger than this are not read.
inline constexpr qint64 kSidecarMaxBytes = 4 * 1024 * 1024;

// The side-car path of a WAV file: its extension (any letter case) replaced by ".xml".
QString sidecarPath(const QString& wavPath);

// Reads the side-car of the WAV file at `wavPath` into `out`. True when a side-car existed
// and was read; False when there is none, it is too large, or reading failed (reported).
bool WAVOpenXMLFile(const QString& wavPath, TagFields& out);

// The same on the side-car's bytes.
void WAVApplySidecar(QByteArrayView xml, TagFields& out);

}  // namespace ReadTagsMod
