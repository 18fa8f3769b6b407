#pragma once
// The artwork of a media file as a picture: the picture embedded in its tags (ID3, MP4,
// FLAC), else an image file beside it (same name, .jpg, .png or .gif), else a thumbnail made
// in the background (AlbumArtThread.h), which callers then poll for. Main thread only.
#include <QImage>
#include <QString>

namespace ReadTagsMod {

// The artwork of the file at `path`; a null image when it has none now. In that case a
// thumbnail request for the file is queued (one per file), and a thumbnail it makes is
// answered by the next calls and by albumArtAsPictureArrivedFromShell.
QImage albumArtAsPicture(const QString& path);

// The thumbnail a request has made for the file at `path`; a null image while there is none.
QImage albumArtAsPictureArrivedFromShell(const QString& path);

// Embedded picture bytes decoded by their MIME type ("image/jpeg" or "image/png"); a null
// image for any other type or for data the decoder cannot read.
QImage decodeArtwork(const QByteArray& data, const QString& mimeType);

// Ends every thumbnail request and empties the list; called right before the program quits.
void killThreads();

}  // namespace ReadTagsMod
