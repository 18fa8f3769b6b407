#include "playlists/files/PlaylistLoadTypes.h"

bool namesStream(const QString& path) {
    const qsizetype scheme = path.indexOf(QLatin1String("://"));
    return scheme >= 0 && scheme < 6 &&
           !path.startsWith(QLatin1String("file"), Qt::CaseInsensitive);
}
