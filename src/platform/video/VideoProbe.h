#pragma once
// The natural picture size of a media file's first video stream, read with FFmpeg's
// container probe in process (a regular file only, through the file protocol alone).
// Attached cover pictures are not video.
#include <QSize>
#include <QString>

namespace videoprobe {
// An invalid size (0 by 0) when the file has no video or cannot be read.
QSize pictureSize(const QString& path);
}  // namespace videoprobe
