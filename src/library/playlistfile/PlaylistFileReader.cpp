#include "library/playlistfile/PlaylistFileReader.h"

#include "library/playlistfile/PlaylistFileParts.h"

namespace {

PlaylistFileContents readOpened(const PlaylistFileParts& file) {
    PlaylistFileContents contents;
    contents.opened = true;
    contents.items = file.readPart(0);
    return contents;
}

}  // namespace

PlaylistFileContents readPlaylistFile(const QString& path) {
    PlaylistFileParts file;
    if (!file.open(path)) return {false, file.errorText(), {}};
    return readOpened(file);
}

PlaylistFileContents readPlaylistBytes(const QByteArray& bytes, const QString& path) {
    PlaylistFileParts file;
    if (!file.openBytes(bytes, path)) return {false, file.errorText(), {}};
    return readOpened(file);
}
