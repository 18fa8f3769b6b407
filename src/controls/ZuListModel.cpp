#include "controls/ZuListModel.h"

#include <QMap>
#include <QStringList>
#include <algorithm>

#include "core/CatchAll.h"
#include "core/Seam.h"
#include "library/CalcListDurationThread.h"
#include "library/zuDbMod.h"

namespace {

// The segue length of the track on air, read again only when the playing record changes.
struct PlayingLength {
    ZuListModel::Index record = 0;
    double length = 0;
};
PlayingLength& playingLength() {
    static PlayingLength cache;
    return cache;
}

std::uint64_t mix(std::uint64_t hash, std::int64_t value) {
    hash ^= static_cast<std::uint64_t>(value) + 0x9E3779B97F4A7C15ULL + (hash << 6) + (hash >> 2);
    return hash * 0x100000001B3ULL;
}

}  // namespace

ZuListModel::ZuListModel() { resizeRows(kPreparedRows); }

ZuListModel::~ZuListModel() = default;

void ZuListModel::ensureRow(Index row) {
    if (row >= static_cast<Index>(listRecords.size())) resizeRows(row);
}

ZuListModel::Index ZuListModel::recordAt(Index row) const {
    if (row < 0 || row >= static_cast<Index>(listRecords.size())) return 0;
    return listRecords[static_cast<size_t>(row)];
}

void ZuListModel::setCueCount(int) { raiseCountChanged(cueCount()); }

void ZuListModel::addRow(Index record, bool reveal, const QString& metaKey,
                         const QString& metaValue, bool select) {
    catchAll("ZuList.addRow", [&] {
        if (cueCount() < 0) cueOffset = listCount;
        if (reveal) listIndex(true, cueCount());
        ++listCount;
        ensureRow(listCount);
        const auto row = static_cast<size_t>(listCount);
        listRecords[row] = record;
        rowMetaRaw[row].clear();
        if (!metaKey.isEmpty()) setRowMeta(listCount, metaKey, metaValue);
        if (isPlaylist && record >= 1) {
            library->setInPlaylistMark(record, 1);
            lengthInSeconds += library->lengthSeconds(record);
        }
        if (reveal) {
            raiseCountChanged(cueCount());
            ScrollPosition = rowCount < cueCount() ? cueCount() - rowCount : 0;
            listIndex(true, cueCount());
        }
        if (select) {
            raiseCountChanged(cueCount());
            setSelected(listCount, true);
        }
    });
}

void ZuListModel::deleteAllRows(bool redraw) {
    catchAll("ZuList.deleteAllRows", [&] {
        selectedRecords.clear();
        std::fill(selectedRows.begin(), selectedRows.end(), 0);
        if (isPlaylist) library->inPlaylistMarkClearAll();
        listCount = selCount = cueOffset = ScrollPosition = selectedRow = 0;
        lengthInSeconds = 0;
        if (redraw) Draw();
    });
}

ZuListModel::Index ZuListModel::CuedRecord(int position) const {
    return catchAll(
        "ZuList.CuedRecord",
        [&]() -> Index {
            const Index i = static_cast<Index>(position) + cueOffset;
            if (i > listCount || i < 0) return 0;
            if (i == 0) return Seam<ZuListHost>::get().currentPlayingRecord();
            return recordAt(i);
        },
        Index{0});
}

void ZuListModel::setCuedRecord(int position, Index record) {
    catchAll("ZuList.CuedRecord", [&] {
        const Index i = static_cast<Index>(position) + cueOffset;
        if (i >= 0 && i <= listCount) {
            ensureRow(i);
            listRecords[static_cast<size_t>(i)] = record;
        }
    });
}

double ZuListModel::calcSelTime(int position) {
    return catchAll(
        "ZuList.calcSelTime",
        [&] {
            double total = 0;
            if (position > 1) {
                total += library->lengthSecondsRecsList(listRecords, std::max(cueOffset + 1, 0),
                                                        std::max(cueOffset + position - 1, 0));
            }
            const ZuListHost& host = Seam<ZuListHost>::get();
            if (host.playlistStarted()) {
                PlayingLength& cache = playingLength();
                if (host.currentPlayingRecord() != cache.record) {
                    cache.record = host.currentPlayingRecord();
                    cache.length = host.currentDeckLengthSegueTime();
                }
                total += cache.length - host.movieticks();
            }
            return total;
        },
        0.0);
}

void ZuListModel::calculateTotalListTime() {
    if (!zuDbMod::hasZuData()) return;
    CalcListDurationThread::calculateTotalListTime(*this, calcThread_, zuDbMod::zuData());
}

QString ZuListModel::metaValue(const QString& meta, const QString& key) {
    for (QStringView line : QStringView(meta).split(u'\r')) {
        const auto tab = line.indexOf(u'\t');
        if (tab < 0 || line.left(tab).compare(key, Qt::CaseInsensitive) != 0) continue;
        QStringView value = line.mid(tab + 1);
        const auto end = value.indexOf(u'\t');
        return (end < 0 ? value : value.left(end)).toString();
    }
    return {};
}

QString ZuListModel::metaWith(const QString& meta, const QString& key, const QString& value) {
    if (key.isEmpty()) return meta;
    // Keys without case: the first spelling met names the line.
    QStringList order;
    QMap<QString, QString> values;
    QMap<QString, QString> spelling;
    auto put = [&](const QString& k, const QString& v) {
        const QString folded = k.toLower();
        if (!values.contains(folded)) {
            order << folded;
            spelling[folded] = k;
        }
        values[folded] = v;
    };
    for (QStringView line : QStringView(meta).split(u'\r', Qt::SkipEmptyParts)) {
        const auto tab = line.indexOf(u'\t');
        const QString k = (tab < 0 ? line : line.left(tab)).toString();
        if (k.isEmpty()) continue;
        put(k, tab < 0 ? QString() : line.mid(tab + 1).toString());
    }
    put(key, value);
    QString text;
    for (const QString& folded : order) {
        text += spelling[folded] + u'\t' + values[folded] + u'\r';
    }
    return text;
}

QString ZuListModel::rowMeta(int row, const QString& key) const {
    if (row < 0 || row >= static_cast<int>(rowMetaRaw.size())) return {};
    return metaValue(rowMetaRaw[static_cast<size_t>(row)], key);
}

void ZuListModel::setRowMeta(int row, const QString& key, const QString& value) {
    if (key.isEmpty() || row < 0 || row >= static_cast<int>(rowMetaRaw.size())) return;
    QString& meta = rowMetaRaw[static_cast<size_t>(row)];
    meta = metaWith(meta, key, value);
}

bool ZuListModel::Selected(int row) {
    if (row < 1 || row > listCount || row >= static_cast<int>(selectedRows.size())) return false;
    const auto r = static_cast<size_t>(row);
    if (!rowsDecideSelection() && listRecords[r] >= 0) {
        selectedRows[r] = selectedRecords.count(listRecords[r]) ? 1 : 0;
        selCount = static_cast<int>(selectedRecords.size());
    }
    return selectedRows[r] != 0;
}

void ZuListModel::setSelected(int row, bool on) {
    if (row < 1 || row > listCount) return;
    ensureRow(row);
    const auto r = static_cast<size_t>(row);
    const bool was = Selected(row);
    selectedRows[r] = on ? 1 : 0;
    const Index record = listRecords[r];
    if (record >= 0) {
        if (on) {
            selectedRecords.insert(record);
        } else {
            selectedRecords.erase(record);
        }
    }
    if (was != on) selCount += on ? 1 : -1;
    if (!rowsDecideSelection()) selCount = static_cast<int>(selectedRecords.size());
    if (on) {
        selectedRow = row;
        selectedRecord = record;
    }
}

void ZuListModel::updateSelectionCount() {
    const int last = std::min<int>(cueOffset, static_cast<int>(selectedRows.size()) - 1);
    for (int row = 0; row <= last; ++row) {
        auto& flag = selectedRows[static_cast<size_t>(row)];
        if (flag && listRecords[static_cast<size_t>(row)] >= 0 && rowsDecideSelection()) {
            selectedRecords.erase(listRecords[static_cast<size_t>(row)]);
        }
        flag = 0;
    }
    if (!rowsDecideSelection()) {
        selCount = static_cast<int>(selectedRecords.size());
        return;
    }
    int count = 0;
    const int end = std::min<int>(listCount, static_cast<int>(selectedRows.size()) - 1);
    for (int row = cueOffset + 1; row <= end; ++row)
        count += selectedRows[static_cast<size_t>(row)];
    selCount = count;
}

bool ZuListModel::isDirtySinceLastAsked(int depth) {
    const int n = listCount - cueOffset - 1;
    if (n != isDirtyTrackCount_) {
        isDirtyTrackCount_ = n;
        return true;
    }
    std::uint64_t hash = 0xCBF29CE484222325ULL;
    const Index last = std::min<Index>(listCount, static_cast<Index>(cueOffset) + 1 + depth);
    for (Index i = cueOffset + 1; i <= last; ++i) hash = mix(mix(hash, i), recordAt(i));
    if (hash == isDirtyHash_) return false;
    isDirtyHash_ = hash;
    return true;
}

int ZuListModel::listIndex() {
    return catchAll(
        "ZuList.listIndex",
        [&] {
            selectedRow = std::clamp(selectedRow, 0, listCount);
            if (selCount > 0 && (selectedRow <= cueOffset || selectedRow > listCount)) {
                updateSelectionCount();
                return 0;
            }
            if (recordAt(selectedRow) != selectedRecord) {
                for (int row = cueOffset + 1; row <= listCount; ++row) {
                    if (recordAt(row) == selectedRecord) {
                        selectedRow = row;
                        updateSelectionCount();
                        break;
                    }
                }
            }
            return std::max(selectedRow - cueOffset, 0);
        },
        0);
}

void ZuListModel::selectShiftRange() {
    const int cursor = selectedRow;
    int from = 0;
    for (int row = cueOffset + 1; row < cursor; ++row) {
        if (Selected(row)) {
            from = row;
            break;
        }
    }
    if (from > 0) {
        for (int row = from; row <= cursor; ++row) setSelected(row, true);
    } else {
        int to = 0;
        for (int row = cursor + 1; row <= listCount; ++row) {
            if (Selected(row)) {
                to = row;
                break;
            }
        }
        if (to > 0) {
            for (int row = to; row >= cursor; --row) setSelected(row, true);
        } else {
            setSelected(cursor, !Selected(cursor));
        }
    }
    selectedRow = cursor;
    selectedRecord = recordAt(cursor);
}

void ZuListModel::scrollCursorIntoView(int position) {
    if (position == 0) return;
    const int line = position - ScrollPosition;  // 1 = the top line
    if (isPlaylist) {
        if (position == 1) {
            ScrollPosition = 0;
        } else if (line <= 1) {
            ScrollPosition = position - 2;
        } else if (line > rowCount + 1) {
            ScrollPosition = position - 2;
        } else if (line == rowCount + 1) {
            ScrollPosition = position - rowCount;
        }
    } else {
        if (line <= 0) {
            ScrollPosition = position - 1;
        } else if (line > rowCount + 1) {
            ScrollPosition = position - 1;
        } else if (line == rowCount + 1) {
            ScrollPosition = position - rowCount;
        }
    }
    ScrollPosition = std::clamp(ScrollPosition, 0, std::max(listCount - cueOffset - rowCount, 0));
    if (ScrollPosition != lastScrollPos) {
        lastScrollPos = ScrollPosition;
        showScrollBar();
    }
}

void ZuListModel::listIndex(bool exclusive, int position) {
    catchAll("ZuList.=listIndex", [&] {
        drawTipsNow = false;
        selectedRow = std::clamp(cueOffset + position, 0, listCount);
        selectedRecord = recordAt(selectedRow);
        const int cursor = selectedRow;
        const Qt::KeyboardModifiers keys = exclusive ? Qt::KeyboardModifiers() : modifiers();
        auto selectOnly = [&] {
            selectedRecords.clear();
            std::fill(selectedRows.begin(), selectedRows.end(), 0);
            selCount = 0;
            if (cursor > cueOffset) setSelected(cursor, true);
        };
        if (exclusive) {
            selectOnly();
        } else if (keys & Qt::ControlModifier) {
            if (cursor > cueOffset) setSelected(cursor, !Selected(cursor));
            if (cursor > cueOffset && !Selected(cursor)) {
                listIndex(false, 0);
                return;
            }
        } else if (keys & Qt::ShiftModifier) {
            if (cursor > cueOffset) selectShiftRange();
        } else if (cursor <= cueOffset || !Selected(cursor)) {
            selectOnly();
        }
        selectedRow = cursor;
        selectedRecord = recordAt(cursor);
        updateSelectionCount();
        scrollCursorIntoView(selectedRow - cueOffset);
        Draw();
    });
}

void ZuListModel::drawBookkeeping() {
    if (isPlaylist) {
        if (isDirtySinceLastAsked(20)) Seam<ZuListHost>::get().saveComingUp();
    } else if (isDirtySinceLastAsked(100)) {
        calculateTotalListTime();
    }
    if (selectedRow < cueOffset + 1) {
        selectedRow = 0;
        selectedRecord = 0;
    } else {
        selectedRecordRaw = recordAt(selectedRow);
        selectedRecord = std::max<Index>(selectedRecordRaw, 0);
    }
    if (selCount != selCountOld || selectedRecord != selectedRecordOld ||
        selectedRow != selectedRowOld || listCount != listcountOld) {
        selectedRowOld = selectedRow;
        selectedRecordOld = selectedRecord;
        selCountOld = selCount;
        raiseChange();
    }
    if (listCount != listcountOld || ScrollPosition != ScrollPositionOld ||
        cueOffset != cueoffsetOld || rowCount != rowCountOLD) {
        listcountOld = listCount;
        ScrollPositionOld = ScrollPosition;
        cueoffsetOld = cueOffset;
        rowCountOLD = rowCount;
        pushScrollRange(std::max(0, listCount - cueOffset - rowCount), rowCount - 1,
                        ScrollPosition);
        static const char* const icons[] = {"iRowsDisplayed1", "iRowsDisplayed2",
                                            "iRowsDisplayed3"};
        if (mode >= 0 && mode <= 2) {
            Seam<ZuListHost>::get().rowsDisplayedIcon(isPlaylist, QString::fromLatin1(icons[mode]));
        }
        raiseCountChanged(cueCount());
    }
}

void ZuListModel::Draw() {
    catchAll("ZuList.Draw", [&] {
        drawBookkeeping();
        requestRepaint();
    });
}

ZuListModel::Index ZuListModel::slotRow(int slot) const {
    if (isPlaylist && slot == 1) return cueOffset + 1;
    return std::max<Index>(static_cast<Index>(cueOffset) + ScrollPosition + slot, 0);
}

int ZuListModel::slotAt(double y) const {
    if (pitch() <= 0) return 1;
    return static_cast<int>(std::trunc(y / pitch())) + 1;
}
