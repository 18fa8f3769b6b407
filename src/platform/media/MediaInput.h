#pragma once
// Opens a local media file with libavformat, the one way every reader of the program does:
// only a regular file is opened (a FIFO or a device would block the open for ever, a folder
// reads as nothing), and only through the file protocol, so neither the name nor a playlist
// inside the file can reach the network or another protocol.
#include <QString>

struct AVFormatContext;

namespace platform::media {

// Whether the path (after symbolic links) names a regular file; otherwise why not.
bool isRegularFile(const QString& path, QString* why = nullptr);

// avformat_open_input on the file at the POSIX path. *format may be null or a context the
// caller allocated (for an interrupt callback); on failure it is freed and set to null, and
// error holds the reason.
bool openInput(AVFormatContext** format, const QString& path, QString* error = nullptr);

}  // namespace platform::media
