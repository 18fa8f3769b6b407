// A music library XML over arbitrary bytes: the property-list reader and the walks of the
// playlists tree and a playlist's tracks must never crash or hang. Values of the wrong kind
// are reported by an exception, which is the expected way out.
#include <cstddef>
#include <cstdint>
#include <stdexcept>

#include "library/musiclibrary/MusicLibraryXml.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const PlistDocument doc = PropertyList::parse(bytes);
    if (!doc.root) return 0;
    try {
        for (const MusicPlaylistRow& row : MusicLibraryXml::topLevel(*doc.root)) {
            (void)MusicLibraryXml::children(*doc.root, row.id);
            (void)MusicLibraryXml::tracks(*doc.root, row.id);
        }
    } catch (const std::runtime_error&) {
    }
    return 0;
}
