#pragma once
// The WAV tag reader: looks at the first and the last 2000 bytes of a WAV file for the
// broadcast "scot" chunk, RIFF INFO entries ("INAM", "IART", "ICMT", "ICOP", "ISRC"), the
// ISRC of an "axml" chunk and the private text chunks ("tttl", "tart", "talb", ...).
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace ReadTagsMod {

struct TagFields;

// Fills `out` from the chunks found in the file's head and tail. True when the file was
// read; False when it cannot be opened or a read failed (reported).
bool WAVOpenFile(const QString& path, TagFields& out);

// The same on the file's bytes (head = first 2000 bytes, tail = last 2000 bytes). The head's
// chunks are walked by their sizes from the RIFF header; with the file's size known, so are
// the chunks after the audio data in the tail. A block that is not laid out as RIFF chunks
// (or whose walk breaks), and a tail after audio data that claims to run past the file's
// end, are searched for known ids instead.
void WAVReadBlocks(QByteArrayView head, QByteArrayView tail, TagFields& out, qint64 fileSize = -1);

// The WAV path of the front end: the chunk reader, then the side-car XML reader.
bool readWAV(const QString& path, TagFields& out);

}  // namespace ReadTagsMod
