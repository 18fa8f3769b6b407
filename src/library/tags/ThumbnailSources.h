#pragma once
// Where a thumbnail of a media file comes from when it has no artwork of its own: the
// desktop's thumbnail cache (the freedesktop layout under $XDG_CACHE_HOME/thumbnails), or a
// frame decoded in process from the file's video stream or attached cover picture.
#include <QImage>
#include <QString>
#include <atomic>

namespace ReadTagsMod {

// Largest width and height of a thumbnail.
inline constexpr int kThumbnailSize = 256;

// The cache file names a thumbnailer writes for the file: "large" and then "normal", each
// named by the MD5 of the file's URI.
QStringList thumbnailCachePaths(const QString& mediaFile);

// A cached thumbnail that is still current for the file (its Thumb::MTime, when it has one,
// matches the file's); null otherwise.
QImage cachedThumbnail(const QString& mediaFile);

// The attached cover picture of the file, or its first video frame, scaled to fit the
// thumbnail size; null when it has neither or `cancel` is set meanwhile.
QImage videoThumbnail(const QString& mediaFile, const std::atomic<bool>& cancel);

}  // namespace ReadTagsMod
