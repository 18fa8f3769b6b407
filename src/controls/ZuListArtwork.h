#pragma once
// The artwork of a track list's hover tip. It is read on the lists' worker thread (the
// file's own picture, else a thumbnail of it), cut to its centre square and then scaled to
// the tip's size there, and handed to the list on the main thread; the list keeps it only
// while its tip still shows that record.
#include <QImage>
#include <QString>
#include <cstdint>

class ZuList;

namespace ZuListArtwork {

// The centre square of `art` scaled to side x side; a null image for no art or no side.
QImage squareThumbnail(const QImage& art, int side);

// Asks the worker for the artwork of `record`, whose media file is `path`, at side x side.
void ask(ZuList& list, std::int64_t record, const QString& path, int side);

}  // namespace ZuListArtwork
