#pragma once
// Finding an MP3 or AIFF file's ID3 tag, loading its bytes, and the lookup of the program's
// field names ("title", "artist", "artwork", "soundcheck" ...) in the loaded tag.
#include <QByteArray>
#include <QString>

class QByteArrayView;
class QIODevice;

namespace ReadTagsMod {

struct TagFields;

// One loaded tag: an ID3v2 tag from the first byte of its 10-byte header on, or the 128
// bytes of an ID3v1 tag. version: 1 for ID3v1, the header's major-version byte for ID3v2,
// 0 when nothing is loaded.
struct ID3Tag {
    QByteArray raw;
    int version = 0;
};

// Looks for a tag: an ID3v2 tag at the start (at most 3,000,000 bytes loaded), an ID3v1 tag
// in the last 128 bytes, then an ID3v2 tag in a window at the end of the file (sized by the
// sound data for AIFF files). True when a tag was loaded into `tag`.
bool ID3OpenFile(const QString& path, ID3Tag& tag);
// The same on an open device; `aiff` selects the AIFF end window.
bool ID3OpenDevice(QIODevice& device, bool aiff, ID3Tag& tag);

// The four syncsafe size bytes of an ID3v2 header, plus 11 (header and one byte more).
double ID3Size(QByteArrayView sizeBytes);

// One field of the loaded tag by the program's field name (letter case ignored): text as
// UTF-8, the picture's bytes for "artwork", the raw Sound Check text for "soundcheck", a
// deck level for "volume". Empty when the tag lacks it. A picture sets *albumArtFormat.
QByteArray ID3GetTag(const ID3Tag& tag, const QString& fieldName,
                     QString* albumArtFormat = nullptr);

// The ID3 path of the front end for "mp3", "aif", "aiff" and "aifc" files: opens the tag,
// fills the thirteen fields and names the genre; runs the metadata reader when no tag is
// found (and for AIFF files whose tag gives neither title nor artist).
void readID3Path(const QString& path, const QString& kind, TagFields& out);

// The embedded picture of an MP3 or AIFF file, empty when it has none; *format gets its
// MIME type ("image/jpeg", "image/png").
QByteArray readID3Artwork(const QString& path, QString* format);

}  // namespace ReadTagsMod
