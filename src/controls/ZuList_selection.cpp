// Selection and the current row of a track list. Two models: in a playlist (or with
// allowDupSelection) each row's flag decides; elsewhere the set of selected records does,
// so every row of a selected track reads as selected. The current row is handed out and
// taken as a list index from the cue point; taking it comes in an exclusive form (program
// code: that row alone) and an interactive one (Command toggles, Shift extends).
#include <algorithm>

#include "controls/ZuListModel.h"
#include "core/CatchAll.h"

bool ZuListModel::Selected(int row) {
    return catchAll(
        isPlaylist ? "ZuList.Selected (isPlaylist)" : "ZuList.Selected (isLibrary)",
        [&] {
            if (row < 1 || row > listCount || row >= static_cast<int>(selectedRows.size()) ||
                row >= static_cast<int>(listRecords.size())) {
                return false;
            }
            const auto r = static_cast<size_t>(row);
            if (!rowsDecideSelection() && listRecords[r] >= 0) {
                selectedRows[r] = selectedRecords.count(listRecords[r]) ? 1 : 0;
                selCount = static_cast<int>(selectedRecords.size());
            }
            return selectedRows[r] != 0;
        },
        false);
}

void ZuListModel::setSelected(int row, bool on) {
    catchAll("ZuList.Selected", [&] {
        if (row < 1 || row > listCount) return;
        ensureRow(row);
        const auto r = static_cast<size_t>(row);
        const bool was = Selected(row);
        if (was && !on) --selCount;
        if (!was && on) ++selCount;
        const Index record = listRecords[r];
        if (record >= 0) {
            if (on) {
                selectedRecords.insert(record);
            } else {
                selectedRecords.erase(record);
            }
        }
        selectedRows[r] = on ? 1 : 0;
        if (!rowsDecideSelection()) selCount = static_cast<int>(selectedRecords.size());
        if (on) {
            selectedRow = row;
            selectedRecord = record;
        }
    });
}

void ZuListModel::updateSelectionCount() {
    catchAll("ZuList.updateSelectionCount", [&] {
        const int rows = static_cast<int>(std::min(selectedRows.size(), listRecords.size()));
        const int last = std::min(listCount, rows - 1);
        for (int row = 0; row <= std::min(cueOffset, last); ++row) {
            const auto r = static_cast<size_t>(row);
            selectedRecords.erase(listRecords[r]);
            selectedRows[r] = 0;
        }
        if (rowsDecideSelection()) {
            int count = 0;
            for (int row = cueOffset + 1; row <= last; ++row) count += selectedRows[size_t(row)];
            selCount = count;
            return;
        }
        // Break and marker rows never join the record set: a recount clears them. A library
        // list holds every track, so the common sets (none, one track) take a plain pass.
        if (last >= 1) {
            const auto first = selectedRows.begin() + 1, end = selectedRows.begin() + last + 1;
            if (selectedRecords.empty()) {
                std::fill(first, end, 0);
            } else if (selectedRecords.size() == 1) {
                const Index only = *selectedRecords.begin();
                std::transform(listRecords.begin() + 1, listRecords.begin() + last + 1, first,
                               [only](Index record) { return record >= 0 && record == only; });
            } else {
                for (int row = 1; row <= last; ++row) {
                    const auto r = static_cast<size_t>(row);
                    selectedRows[r] =
                        listRecords[r] >= 0 && selectedRecords.count(listRecords[r]) ? 1 : 0;
                }
            }
        }
        selCount = static_cast<int>(selectedRecords.size());
    });
}

void ZuListModel::selectAll() {
    const int first = isPlaylist ? cueOffset + 1 : 1;
    for (int row = listCount; row >= first; --row) setSelected(row, true);
    Draw();
}

int ZuListModel::listIndex() {
    return catchAll(
        "ZuList.listIndex-function",
        [&] {
            selectedRow = std::clamp(selectedRow, 0, listCount);
            const int position = selectedRow - cueOffset;
            if (selCount > 0 && position < 1) {
                updateSelectionCount();
                return 0;
            }
            if (recordAt(selectedRow) == selectedRecord) return std::max(position, 0);
            // The track moved: find it again among the pending rows.
            for (int row = cueOffset + 1; row <= listCount; ++row) {
                if (recordAt(row) == selectedRecord) {
                    selectedRow = row;
                    updateSelectionCount();
                    return row - cueOffset;
                }
            }
            return std::max(position, 0);
        },
        0);
}

void ZuListModel::selectShiftRange() {
    const int cursor = selectedRow;
    // The first selected row from the first pending row down to the cursor, the cursor
    // included: a selected cursor row stays selected, and the rows below it are left alone.
    int from = 0;
    for (int row = cueOffset + 1; row <= cursor; ++row) {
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
    const int c = position;
    if (isPlaylist) {
        if (c == 1) {
            ScrollPosition = 0;
        } else if (ScrollPosition >= c - 1) {
            ScrollPosition = c - 2;  // the first scrolling line, under the pinned row
        }
    } else if (ScrollPosition >= c) {
        ScrollPosition = c - 1;
    }
    ScrollPosition = std::max(ScrollPosition, 0);
    // A list laid out too short for one whole row (as it may be before its pane has its size)
    // still shows the row at its top: the cursor there is in view, not below it.
    const int shown = std::max(rowCount, 1);
    if (ScrollPosition + shown + 1 < c) {
        ScrollPosition = isPlaylist ? c - 2 : c - 1;
    } else if (ScrollPosition + shown < c) {
        ScrollPosition = c - shown;
    }
    ScrollPosition = std::clamp(ScrollPosition, 0, std::max(listCount - cueOffset - rowCount, 0));
    if (ScrollPosition != lastScrollPos) {
        lastScrollPos = ScrollPosition;
        showScrollBar();
    }
}

void ZuListModel::listIndex(bool exclusive, int position) {
    catchAll("ZuList.listIndex-sub", [&] {
        stopTipTimer();
        drawTipsNow = false;
        listIndex();
        selectedRow = std::clamp(cueOffset + position, 0, listCount);
        selectedRecord = recordAt(selectedRow);
        const int cursor = selectedRow;
        auto clearAll = [&] {
            selectedRecords.clear();
            std::fill(selectedRows.begin(), selectedRows.end(), 0);
            selCount = 0;
        };
        if (exclusive) {
            clearAll();
            setSelected(cursor, true);
        } else {
            const Qt::KeyboardModifiers keys = modifiers();
            const bool command = keys & Qt::ControlModifier, shift = keys & Qt::ShiftModifier;
            if (selCount > 0 && !Selected(cursor) && !command && !shift) clearAll();
            if (!command && !shift) setSelected(cursor, true);
            if (listIndex() != 0) {
                if (command) {
                    setSelected(cursor, !Selected(cursor));
                    if (!Selected(cursor)) {
                        listIndex(false, 0);
                        return;
                    }
                }
                if (shift) selectShiftRange();
            }
        }
        selectedRow = cursor;
        selectedRecord = recordAt(cursor);
        updateSelectionCount();
        const int current = listIndex();
        if (current != 0) scrollCursorIntoView(current);
        Draw();
    });
}
