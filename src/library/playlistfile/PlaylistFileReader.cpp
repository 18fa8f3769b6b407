/*
 * Opens a playlist from disk or memory and returns its entries as one result; both routes join in
 * readOpened, while a refused open returns the error text and no entries.
 */
#include "library/playlistfile/PlaylistFileReader.h"

#include "library/playlistfile/PlaylistFileChunks.h"

namespace {

PlaylistFileContents readOpened(const PlaylistFileChunks& file) {
    PlaylistFileContents contents;
    contents.opened = true;
    // Chunk 0 holds everything, since cut() was not called.
    contents.items = file.readChunk(0);
    return contents;
}

}  // namespace

PlaylistFileContents readPlaylistFile(const QString& path) {
    PlaylistFileChunks file;
    if (!file.open(path)) return {false, file.errorText(), {}};
    return readOpened(file);
}

PlaylistFileContents readPlaylistBytes(const QByteArray& bytes, const QString& path) {
    PlaylistFileChunks file;
    if (!file.openBytes(bytes, path)) return {false, file.errorText(), {}};
    return readOpened(file);
}
