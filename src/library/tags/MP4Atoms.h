#pragma once
// The MP4 (ISO base media file) tag reader: one walk over a file's atoms by their container
// sizes collects the iTunes item list (moov/udta/meta/ilst, freeform "----" items included)
// and the QuickTime text atoms directly under moov/udta; items are then looked up by key.
// A walk on the main thread lets the main window's main loop run every few ticks, so that
// playback keeps going during long scans; a walk on a worker thread never does.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <vector>

namespace ReadTagsMod {

struct TagFields;

// One item as the file holds it. `code` is the four code bytes (0xA9 for "©"); a freeform
// item keeps its "name" text in `name`. The first "data" atom of the item is decoded into
// type, locale and value; `hasData` is false when the item has none.
struct MP4Item {
    QByteArray code;
    QByteArray name;
    bool hasData = false;
    quint32 type = 0;  // version byte and flags of the data atom, as one number
    quint32 locale = 0;
    QByteArray value;  // the data atom's value (empty for "covr" unless artwork was asked)
    QByteArray body;   // the whole item body, for items without a decodable data atom
    bool quickTimeText = false;  // a text atom directly under udta (length, language, text)
};

struct MP4Items {
    std::vector<MP4Item> items;  // in file order
};

// Walks the file at `path` once and collects its items. Cover art values are loaded only
// when `withArtwork` is set. False when the file cannot be opened or is not an MP4 file
// (no valid atom at its start); the walk never reads outside an atom or the file.
bool readMP4Items(const QString& path, bool withArtwork, MP4Items& out);
bool readMP4Data(QByteArrayView fileData, bool withArtwork, MP4Items& out);

// The value of one item by key: an item code ("©nam", "tmpo"; "©" matches the byte 0xA9),
// a freeform name ("LABEL", "ISRC", "ASIN"), or "NORM", which also finds the freeform
// "iTunNORM" item and then answers its data atom's type, locale and value together (the
// form the Sound Check conversion reads). Letter case is ignored. UTF-8 text for text items
// (type 1), image bytes for types 13 and 14 (setting *albumArtFormat), the whole integer in
// decimal for integer items (types 0 and 21), the raw value for the other types up to 21,
// the whole item body for any other item; "TRUE" when `existenceOnly` is set and the key is
// present. Empty when the key is absent.
QByteArray AACReadTag(const MP4Items& items, const QString& key, bool existenceOnly = false,
                      QString* albumArtFormat = nullptr);

// The same on a file: one walk, one lookup. Empty when the file cannot be read.
QByteArray AACReadTag(const QString& path, const QString& key, bool existenceOnly = false,
                      QString* albumArtFormat = nullptr);

// The MP4 path of the front end ("m4a", "m4p", "mp4", "m4v"): one walk, then the 25 keys
// into their fields (title, artist, year, album, genre, comments, tempo, composer,
// publisher, record id, Sound Check). True when the file was walked.
bool readMP4(const QString& path, TagFields& out);

// The cover of an MP4 file ("covr"), empty when it has none; *format gets its MIME type.
QByteArray readMP4Artwork(const QString& path, QString* format);

}  // namespace ReadTagsMod
