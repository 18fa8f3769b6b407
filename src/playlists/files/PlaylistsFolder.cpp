/*
 * Works out the path on each call; it neither creates nor checks the folder.
 */
#include "playlists/files/PlaylistsFolder.h"

#include <QDir>

#include "core/encodedecode_state.h"

QString playlistsFolder() {
    const QString data = encodedecode::libpath();
    return data.isEmpty() ? QString() : QDir(data).filePath(QStringLiteral("Playlists"));
}
