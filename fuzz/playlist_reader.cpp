// The playlist reader over arbitrary bytes: encodings, line ends, header, line rules and
// directives must never crash or hang, whatever the file holds.
#include <cstddef>
#include <cstdint>

#include "library/playlistfile/PlaylistDirective.h"
#include "library/playlistfile/PlaylistFileReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const PlaylistFileContents read = readPlaylistBytes(bytes, QStringLiteral("/lists/list.m3u"));
    for (const zuMetadataItem& item : read.items) {
        if (isDirectiveItem(item)) {
            if (const auto d = readDirective(item.title)) (void)cueOffsetRows(d->argument);
        }
    }
    return 0;
}
