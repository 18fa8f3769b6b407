/*
 * Keeps the parallel row arrays of a track list in step and translates between row numbers,
 * cue-relative positions and records. Rows change through setRows, resizeRows and swapRow. The
 * selection is settled afterwards, by Draw from the row number or by listIndex() from the
 * remembered record.
 */
#include "library/ZuListRows.h"

#include <algorithm>
#include <utility>

ZuListRows::ZuListRows() : listRecords(1, 0), rowMetaRaw(1), selectedRows(1, 0) {}

ZuListRows::~ZuListRows() = default;

void ZuListRows::setRows(const std::vector<Index>& records) {
    listCount = static_cast<int>(records.size());
    listRecords.assign(1, 0);
    listRecords.insert(listRecords.end(), records.begin(), records.end());
    rowMetaRaw.assign(records.size() + 1, QString());
    selectedRows.assign(records.size() + 1, 0);
}

// Leaves listCount alone; a negative last still keeps entry 0.
void ZuListRows::resizeRows(Index last) {
    const auto size = static_cast<size_t>(std::max<Index>(last, 0)) + 1;
    listRecords.resize(size, 0);
    rowMetaRaw.resize(size);
    selectedRows.resize(size, 0);
}

ZuListRows::Index ZuListRows::rowRecord(int row) const {
    if (row < 0 || static_cast<size_t>(row) >= listRecords.size()) return 0;
    return listRecords[static_cast<size_t>(row)];
}

void ZuListRows::swapRow(int a, int b) {
    const auto n = static_cast<int>(listRecords.size());
    if (a < 0 || b < 0 || a >= n || b >= n) return;
    const auto ua = static_cast<size_t>(a), ub = static_cast<size_t>(b);
    std::swap(listRecords[ua], listRecords[ub]);
    // The arrays are public and may differ in length, so each is checked before its entries are
    // exchanged.
    if (ua < rowMetaRaw.size() && ub < rowMetaRaw.size()) std::swap(rowMetaRaw[ua], rowMetaRaw[ub]);
    if (ua < selectedRows.size() && ub < selectedRows.size()) {
        std::swap(selectedRows[ua], selectedRows[ub]);
    }
    if (selectedRow == a) {
        selectedRow = b;
    } else if (selectedRow == b) {
        selectedRow = a;
    }
}

void ZuListRows::Draw() {
    if (selectedRow <= cueOffset) {
        selectedRecord = 0;
        selectedRow = 0;
    } else {
        selectedRecord = std::max<Index>(rowRecord(selectedRow), 0);
    }
    redraw();
}

int ZuListRows::listIndex() {
    selectedRow = std::clamp(selectedRow, 0, listCount);
    // The current row wins when a record is listed twice; otherwise the first match below the cue
    // point is taken. With cueOffset 2 and the record found at row 7 the answer is 5.
    if (rowRecord(selectedRow) == selectedRecord) return selectedRow - cueOffset;
    for (int row = cueOffset + 1; row <= listCount; ++row) {
        if (rowRecord(row) == selectedRecord) {
            selectedRow = row;
            return row - cueOffset;
        }
    }
    return selectedRow - cueOffset;
}

void ZuListRows::listIndex(bool /*flag*/, int position) {
    selectedRow = std::clamp(cueOffset + position, 0, listCount);
    selectedRecord = rowRecord(selectedRow);
    if (rowCount > 0 && selectedRow > 0) {
        // ScrollPosition counts the rows above the view: with rowCount 10, selecting row 15 from
        // position 0 scrolls to 5, which shows rows 6 to 15.
        if (selectedRow <= ScrollPosition) {
            ScrollPosition = selectedRow - 1;
        } else if (selectedRow > ScrollPosition + rowCount) {
            ScrollPosition = selectedRow - rowCount;
        }
    }
    redraw();
}

void ZuListRows::TotalTimeDisplay(int, bool) {}
