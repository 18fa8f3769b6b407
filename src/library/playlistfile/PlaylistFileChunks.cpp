#include "library/playlistfile/PlaylistFileChunks.h"

#include <QFileInfo>
#include <algorithm>

bool PlaylistFileChunks::open(const QString& path) {
    if (!stream_.open(path)) return false;
    opened(path);
    return true;
}

bool PlaylistFileChunks::openBytes(const QByteArray& bytes, const QString& path) {
    if (!stream_.openBytes(bytes, QFileInfo(path).fileName())) return false;
    opened(path);
    return true;
}

void PlaylistFileChunks::opened(const QString& path) {
    if (stream_.tabbedFormat()) {
        columns_.name = stream_.column(QStringLiteral("Name"), 1);
        columns_.artist = stream_.column(QStringLiteral("Artist"), 2);
        columns_.location = stream_.column(QStringLiteral("Location"), 24);
        columns_.uniqueID = stream_.column(QStringLiteral("UniqueID"), 25);
    }
    folder_ = QFileInfo(path).absolutePath();
    cuts_ = {stream_.position(), std::max(stream_.position(), stream_.byteCount())};
}

int PlaylistFileChunks::cut(int wanted, qsizetype minBytes) {
    const qsizetype start = cuts_.front();
    const qsizetype end = cuts_.back();
    const qsizetype span = end - start;
    // A UTF-16 line may end in half a surrogate pair that its decoder completes with the
    // next line's first unit: such a file is read whole.
    if (stream_.UTF16()) minBytes = span + 1;
    const auto chunks = static_cast<int>(
        std::clamp<qsizetype>(span / std::max<qsizetype>(minBytes, 1), 1, std::max(wanted, 1)));
    cuts_ = {start};
    for (int k = 1; k < chunks; ++k) {
        const qsizetype at = stream_.lineStartAfter(start + span * k / chunks);
        if (at > cuts_.back() && at < end) cuts_.push_back(at);
    }
    cuts_.push_back(end);
    return chunkCount();
}

std::vector<zuMetadataItem> PlaylistFileChunks::readChunk(int chunk) const {
    const auto at = static_cast<size_t>(chunk);
    PlaylistInputStream stream = stream_.chunk(cuts_[at], cuts_[at + 1]);
    PlaylistLineRules rules(columns_, stream_.tabbedFormat(), folder_);
    QString line;  // one buffer for every line
    if (chunk > 0) {
        PlaylistInputStream before =
            stream_.chunk(stream_.lineStartBefore(cuts_[at], cuts_.front()), cuts_[at]);
        before.readLineInto(line);
        rules.follow(line);
    }
    // Room for every line at once: the entries are large and moving them as the list grows
    // costs more than reading them. Capped, as a damaged file may be nothing but line ends.
    std::vector<zuMetadataItem> items;
    items.reserve(static_cast<size_t>(std::min<qsizetype>(stream.linesLeft(), 100000)));
    while (!stream.atEnd()) {
        stream.readLineInto(line);
        if (auto item = rules.item(line)) items.push_back(std::move(*item));
    }
    return items;
}
