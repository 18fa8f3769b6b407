#pragma once
// One playlist entry as read from a file (or from a music library's playlist), before it is
// resolved to a library record. A path of "cloud" marks a track that exists only in an
// online library.
#include <QString>
#include <cstdint>

struct zuMetadataItem {
    QString title, artist, path, uniqueID;
    QString album, bpm, category, composer, notes, popularity, segueTime, year;
    std::int64_t playCount = 0;
};
