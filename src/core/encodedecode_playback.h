#pragma once
// The two-line explanation of a failed open of a track: headline first, detail second.
#include <QFileInfo>
#include <QStringList>
#include <cstdint>

namespace encodedecode {

// `code` is what the player host's open returned in place of a duration: -43 no file,
// -403 no permission to read, anything else an engine failure. `record` 1 and above is
// the library record (sort mode 0); otherwise `file` (none allowed) is the item.
// `isStream`: the record's path was opened as a stream URL. No catch-all: failures of the
// record store go on to the caller.
QStringList PlaybackErrorMessage(std::int64_t code, std::int64_t record, const QFileInfo& file,
                                 bool isStream);

// An address whose scheme ("rtsp://", "mms://") names nothing the program opens: no stream, no
// download, no file. Such a row is not missing, it cannot be played at all.
bool isUnsupportedURL(const QString& location);
// What the operator is told of such an address: the sentence that says so (the play log's word
// for it), and that sentence with the schemes that do open.
QString unsupportedProtocol();
QString unsupportedProtocolMessage();

}  // namespace encodedecode
