// The playlist reader over arbitrary bytes: encodings, line ends, header, line rules and
// directives must never crash or hang, whatever the file holds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "library/playlistfile/PlaylistDirective.h"
#include "library/playlistfile/PlaylistFileChunks.h"
#include "library/playlistfile/PlaylistFileReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const PlaylistFileContents read = readPlaylistBytes(bytes, QStringLiteral("/lists/list.m3u"));
    for (const zuMetadataItem& item : read.items) {
        if (isDirectiveItem(item)) {
            if (const auto d = readDirective(item.title)) (void)cueOffsetRows(d->argument);
        }
    }
    // Read in chunks (as a load does, on several threads), the file gives the same entries.
    PlaylistFileChunks file;
    if (file.openBytes(bytes, QStringLiteral("/lists/list.m3u"))) {
        const int chunks = file.cut(1 + static_cast<int>(size % 7), 1);
        size_t at = 0;
        for (int p = 0; p < chunks; ++p) {
            for (const zuMetadataItem& item : file.readChunk(p)) {
                if (at >= read.items.size() || read.items[at].title != item.title ||
                    read.items[at].artist != item.artist || read.items[at].path != item.path) {
                    std::abort();
                }
                ++at;
            }
        }
        if (at != read.items.size()) std::abort();
    }
    return 0;
}
