#pragma once
// Which addresses may reach the stream engine: internet streams only (http, https and the
// shoutcast "icy" scheme). A local file or device path from a playlist, an event or a remote
// command is never handed to it, nor any other scheme the engine would open (file, dvd, v4l2,
// screen, ...).
#include <QString>

namespace streamurl {
bool isStreamUrl(const QString& url);
}  // namespace streamurl
