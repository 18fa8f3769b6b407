// Row editing of a track list: insert, move, swap, replace and remove rows. Every operation
// checks its rows first and only then changes the row arrays, so a refused edit leaves
// record, meta text and selection flag of every row together. In a playlist an inserted
// track is marked as pending and its length added; a removal unmarks the removed tracks,
// marks the kept pending rows again and has the total counted afresh; a block move marks its
// tracks as pending again, while single-row moves, swaps and replacements leave the marks to
// the next count. A block move keeps the total of every kind of list.
#include <QString>
#include <algorithm>
#include <stdexcept>
#include <string>

#include "controls/ZuListModel.h"
#include "core/CatchAll.h"
#include "platform/Seam.h"

namespace {

constexpr std::int64_t kPlayedMark = 2;

}  // namespace

void ZuListModel::checkRow(int row, const char* what) const {
    if (row < 1 || row > listCount) {
        throw std::out_of_range(std::string(what) + ": row " + std::to_string(row) +
                                " is not in 1.." + std::to_string(listCount));
    }
}

int ZuListModel::resolvePosition(int position) {
    if (position >= 0) return position;
    const int current = listIndex();
    return current == 0 ? 1 : current;
}

void ZuListModel::addLength(Index record, double sign) {
    if (record >= 1)
        lengthInSeconds = std::max(0.0, lengthInSeconds + sign * library->lengthSeconds(record));
}

void ZuListModel::addTrack(Index record) {
    if (!isPlaylist || record < 1) return;
    library->setInPlaylistMark(record, 1);
    lengthInSeconds += library->lengthSeconds(record);
}

// Inserts one row at `row` (1..listCount + 1); rows from there on move down by one.
void ZuListModel::insertAt(Index row, Index record, const QString& meta, bool select) {
    const auto at = static_cast<std::ptrdiff_t>(row);
    listRecords.insert(listRecords.begin() + at, record);
    rowMetaRaw.insert(rowMetaRaw.begin() + at, meta);
    selectedRows.insert(selectedRows.begin() + at, 0);
    ++listCount;
    if (select) setSelected(static_cast<int>(row), true);
    addTrack(record);
}

void ZuListModel::insertRow(Index record, int position, bool makeCurrent, const QString& metaKey,
                            const QString& metaValue, bool select) {
    catchAll("ZuList.insertRow", [&] {
        position = resolvePosition(position);
        if (position < 1 || position > cueCount() + 1) {
            throw std::out_of_range("list index " + std::to_string(position) + " is not in 1.." +
                                    std::to_string(cueCount() + 1));
        }
        const QString meta = metaKey.isEmpty() ? QString() : metaWith({}, metaKey, metaValue);
        insertAt(cueOffset + position, record, meta, select);
        if (makeCurrent) listIndex(true, position);
        raiseCountChanged(cueCount());
    });
}

void ZuListModel::insertRows(const std::vector<Index>& records, int position,
                             const std::vector<QString>& metas, bool select) {
    catchAll("ZuList.insertRows", [&] {
        position = resolvePosition(position);
        if (position < 1 || position > cueCount() + 1) {
            throw std::out_of_range("list index " + std::to_string(position) + " is not in 1.." +
                                    std::to_string(cueCount() + 1));
        }
        listIndex(true, 0);
        const bool withMetas = metas.size() == records.size();
        Index row = cueOffset + position;
        for (size_t i = 0; i < records.size(); ++i, ++row) {
            insertAt(row, records[i], withMetas ? metas[i] : QString(), select);
        }
        updateSelectionCount();
        raiseCountChanged(cueCount());
    });
}

void ZuListModel::moveRow(int from, int to) {
    catchAll("ZuList.moveRow", [&] {
        checkRow(from, "moveRow");
        checkRow(to, "moveRow");
        // Record and meta text travel; the selection flags belong to the positions.
        const auto f = static_cast<size_t>(from), t = static_cast<size_t>(to);
        if (from > to) {
            std::rotate(listRecords.begin() + t, listRecords.begin() + f,
                        listRecords.begin() + f + 1);
            std::rotate(rowMetaRaw.begin() + t, rowMetaRaw.begin() + f, rowMetaRaw.begin() + f + 1);
        } else if (from < to) {
            std::rotate(listRecords.begin() + f, listRecords.begin() + f + 1,
                        listRecords.begin() + t + 1);
            std::rotate(rowMetaRaw.begin() + f, rowMetaRaw.begin() + f + 1,
                        rowMetaRaw.begin() + t + 1);
        }
    });
}

void ZuListModel::moveSelectedRows(int target) {
    catchAll("ZuList.moveSelectedRows", [&] {
        checkRow(target, "moveSelectedRows");
        // The block and the rows that stay, in row order; the total does not change.
        std::vector<Index> blockRecords, keptRecords;
        std::vector<QString> blockMetas, keptMetas;
        int before = 0;
        for (int row = 1; row <= listCount; ++row) {
            const auto r = static_cast<size_t>(row);
            if (Selected(row)) {
                blockRecords.push_back(listRecords[r]);
                blockMetas.push_back(rowMetaRaw[r]);
                if (row < target) ++before;
            } else {
                keptRecords.push_back(listRecords[r]);
                keptMetas.push_back(rowMetaRaw[r]);
            }
        }
        const bool targetSelected = Selected(target);
        // Rows dragged down land after the target row, rows dragged up before it.
        int newTarget = target - before + (before >= 1 && !targetSelected ? 1 : 0);

        // Write the new order: kept rows with the block at newTarget, all deselected first.
        selectedRecords.clear();
        std::fill(selectedRows.begin(), selectedRows.end(), 0);
        selCount = 0;
        const int kept = static_cast<int>(keptRecords.size());
        newTarget = std::clamp(newTarget, 1, kept + 1);
        int row = 1;
        auto put = [&](Index record, const QString& meta) {
            listRecords[static_cast<size_t>(row)] = record;
            rowMetaRaw[static_cast<size_t>(row)] = meta;
            ++row;
        };
        for (int i = 0; i < newTarget - 1; ++i) put(keptRecords[size_t(i)], keptMetas[size_t(i)]);
        for (size_t i = 0; i < blockRecords.size(); ++i) put(blockRecords[i], blockMetas[i]);
        for (int i = newTarget - 1; i < kept; ++i)
            put(keptRecords[size_t(i)], keptMetas[size_t(i)]);
        for (int r = newTarget; r < newTarget + static_cast<int>(blockRecords.size()); ++r) {
            setSelected(r, true);
        }
        // The block is back on pending rows.
        if (isPlaylist) {
            for (const Index record : blockRecords)
                if (record >= 1) library->setInPlaylistMark(record, 1);
        }
        raiseCountChanged(cueCount());

        listIndex(false, newTarget - cueOffset);
        // Under Command the first assignment toggled the row off again.
        if (modifiers() & Qt::ControlModifier) listIndex(false, newTarget - cueOffset);
        updateSelectionCount();
        MovedTracks = true;
        Draw();
    });
}

void ZuListModel::swapRow(int a, int b) {
    catchAll("ZuList.swapRow", [&] {
        checkRow(a, "swapRow");
        checkRow(b, "swapRow");
        ZuListRows::swapRow(a, b);
    });
}

void ZuListModel::replaceTrack(int row, Index record, bool select) {
    catchAll("ZuList.replaceTrack", [&] {
        checkRow(row, "replaceTrack");
        if (select) {
            listIndex(false, row - cueOffset);
            Seam<ZuListHost>::get().selectButtFlash(1, QString(), false);
        }
        const auto r = static_cast<size_t>(row);
        const Index old = listRecords[r];
        addLength(old, -1);
        listRecords[r] = record;
        addLength(record, 1);
        if (selectedRow == row) selectedRecord = record;
        Draw();
    });
}

void ZuListModel::removeSelectedRows(bool purge, bool redraw) {
    catchAll("ZuList.removeSelectedRows", [&] {
        const int oldCount = listCount;
        int removedBeforeCursor = 0;
        int newCue = cueOffset;
        std::vector<Index> keptRecords;
        std::vector<QString> keptMetas;
        std::vector<char> keptFlags;
        for (int row = 1; row <= oldCount; ++row) {
            const auto r = static_cast<size_t>(row);
            const Index record = listRecords[r];
            const bool selected = Selected(row);
            const bool stays =
                purge ? record < 0 || (record >= 1 && !library->filepath(record).isEmpty())
                      : !selected;
            if (stays) {
                keptRecords.push_back(record);
                keptMetas.push_back(rowMetaRaw[r]);
                keptFlags.push_back(selected ? 1 : 0);
                continue;
            }
            if (row > cueOffset && row < selectedRow) ++removedBeforeCursor;
            if (row <= cueOffset) newCue = std::max(newCue - 1, 0);
            if (isPlaylist && record >= 1 && library->inPlaylistMark(record) == 1)
                library->setInPlaylistMark(record, 0);
        }

        // Write the kept rows back from row 1 and rebuild the selection from their flags.
        selectedRecords.clear();
        std::fill(selectedRows.begin(), selectedRows.end(), 0);
        selCount = 0;
        listCount = static_cast<int>(keptRecords.size());
        for (int i = 0; i < listCount; ++i) {
            const auto r = static_cast<size_t>(i + 1);
            const Index record = keptRecords[size_t(i)];
            listRecords[r] = record;
            rowMetaRaw[r] = keptMetas[size_t(i)];
            if (keptFlags[size_t(i)]) setSelected(i + 1, true);
            // Pending rows past the next one are marked again (the next row is left as it
            // is); the count the removal restarts settles every mark.
            if (isPlaylist && record >= 1 && i > newCue &&
                library->inPlaylistMark(record) != kPlayedMark) {
                library->setInPlaylistMark(record, 1);
            }
        }
        cueOffset = std::min(newCue, listCount);

        // The current row keeps its track.
        if (selectedRow < cueOffset) {
            selectedRow = cueOffset;
        } else if (selectedRow > listCount) {
            selectedRow = listCount;
        } else {
            selectedRow -= removedBeforeCursor;
        }
        selectedRow = std::max(selectedRow, 0);
        selectedRecord = recordAt(selectedRow);
        updateSelectionCount();

        if (rowCount >= listCount - cueOffset) {
            ScrollPosition = 0;
        } else if (listCount - cueOffset - rowCount < ScrollPosition) {
            ScrollPosition -= oldCount - listCount;
        } else {
            ScrollPosition -= removedBeforeCursor;
        }
        ScrollPosition = std::max(ScrollPosition, 0);

        calculateTotalListTime();
        raiseCountChanged(cueCount());
        drawTipsNow = false;
        stopTipTimer();
        if (redraw) Draw();
    });
}
