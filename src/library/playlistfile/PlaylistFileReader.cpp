#include "library/playlistfile/PlaylistFileReader.h"

#include <QFileInfo>
#include <algorithm>

#include "library/playlistfile/PlaylistInputStream.h"
#include "library/playlistfile/PlaylistLineRules.h"

namespace {

PlaylistFileContents readOpened(PlaylistInputStream& stream, const QString& path) {
    PlaylistFileContents contents;
    contents.opened = true;
    PlaylistColumns columns;
    if (stream.tabbedFormat()) {
        columns.name = stream.column(QStringLiteral("Name"), 1);
        columns.artist = stream.column(QStringLiteral("Artist"), 2);
        columns.location = stream.column(QStringLiteral("Location"), 24);
        columns.uniqueID = stream.column(QStringLiteral("UniqueID"), 25);
    }
    PlaylistLineRules rules(columns, stream.tabbedFormat(), QFileInfo(path).absolutePath());
    // Room for every line at once: the entries are large and moving them as the list grows
    // costs more than reading them. Capped, as a damaged file may be nothing but line ends.
    contents.items.reserve(static_cast<size_t>(std::min<qsizetype>(stream.linesLeft(), 100000)));
    QString line;  // one buffer for every line
    while (!stream.atEnd()) {
        stream.readLineInto(line);
        if (auto item = rules.item(line)) contents.items.push_back(std::move(*item));
    }
    stream.close();
    return contents;
}

}  // namespace

PlaylistFileContents readPlaylistFile(const QString& path) {
    PlaylistInputStream stream;
    if (!stream.open(path)) return {false, stream.errorText(), {}};
    return readOpened(stream, path);
}

PlaylistFileContents readPlaylistBytes(const QByteArray& bytes, const QString& path) {
    PlaylistInputStream stream;
    if (!stream.openBytes(bytes, QFileInfo(path).fileName())) {
        return {false, stream.errorText(), {}};
    }
    return readOpened(stream, path);
}
