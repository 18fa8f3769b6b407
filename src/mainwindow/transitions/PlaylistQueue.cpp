#include "mainwindow/transitions/PlaylistQueue.h"

void InMemoryPlaylistQueue::append(std::int64_t record, const QHash<QString, QString>& meta) {
    Row row{record, {}};
    for (auto it = meta.begin(); it != meta.end(); ++it)
        row.meta.insert(it.key().toLower(), it.value());
    rows_.push_back(std::move(row));
}

void InMemoryPlaylistQueue::clear() {
    rows_.clear();
    cueOffset_ = 0;
    scroll_ = 0;
}

std::int64_t InMemoryPlaylistQueue::rowRecord(int row) const {
    return row >= 1 && row <= rowCount() ? rows_[static_cast<size_t>(row - 1)].record : 0;
}

QString InMemoryPlaylistQueue::rowMeta(int row, const QString& key) const {
    if (row < 1 || row > rowCount()) return {};
    return rows_[static_cast<size_t>(row - 1)].meta.value(key.toLower());
}
