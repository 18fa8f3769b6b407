/*
 * Keeps the in-memory queue's rows and converts their meta between a key/value hash and the stored
 * text. Rows come in through append() with a hash or through replaceRows() with text, and
 * rowMetaText() gives back text for both. Callers count rows from 1, the vector from 0.
 */
#include "mainwindow/transitions/PlaylistQueue.h"

#include <QStringList>
#include <algorithm>
#include <stdexcept>

void InMemoryPlaylistQueue::append(std::int64_t record, const QHash<QString, QString>& meta) {
    Row row{record, {}, {}};
    // Lookups lower the key too, so "SerialTrigger" and "serialtrigger" find the same value.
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

// ---- The whole row list, for the playlist backup ----

void PlaylistQueue::replaceRows(const std::vector<std::int64_t>&, const std::vector<QString>&,
                                int) {
    throw std::logic_error("this play queue cannot be replaced");
}

QString InMemoryPlaylistQueue::rowMetaText(int row) const {
    if (row < 1 || row > rowCount()) return {};
    const Row& stored = rows_[static_cast<size_t>(row - 1)];
    // Stored text is returned unchanged; text is built from the hash just for rows that came
    // without one.
    if (!stored.metaText.isEmpty() || stored.meta.isEmpty()) return stored.metaText;
    QStringList keys = stored.meta.keys();
    // A hash has no fixed order; sorting makes equal rows give equal text.
    keys.sort();
    QString text;
    for (const QString& key : keys)
        text += key + QLatin1Char('\t') + stored.meta.value(key) + QLatin1Char('\r');
    return text;
}

void InMemoryPlaylistQueue::replaceRows(const std::vector<std::int64_t>& records,
                                        const std::vector<QString>& metaTexts, int cueOffset) {
    clear();
    for (std::size_t i = 0; i < records.size(); ++i) {
        Row row{records[i], {}, i < metaTexts.size() ? metaTexts[i] : QString()};
        for (const QString& line : row.metaText.split(QLatin1Char('\r'), Qt::SkipEmptyParts)) {
            const qsizetype tab = line.indexOf(QLatin1Char('\t'));
            // Cuts at the first tab, so a value may contain tabs. A line without a key, such as a
            // marker's label, stays in metaText alone.
            if (tab > 0) row.meta.insert(line.left(tab).toLower(), line.mid(tab + 1));
        }
        rows_.push_back(std::move(row));
    }
    // Must follow the loop, as the limit is the new row count: 5 with three rows becomes 3.
    cueOffset_ = std::clamp(cueOffset, 0, rowCount());
    calculateTotalListTime();
    draw();
}
