/*
 * Keeps a track list's rows, cue offset and cursor, and tells the owner when they change. Adding
 * or clearing rows changes the arrays and counters; Draw then compares these with the values
 * stored at the last notification, raises the hooks for what differs and asks for a repaint.
 * Positions passed in count from cueOffset, while the arrays are indexed by absolute row. The slot
 * functions translate between the screen and those rows and rely on the geometry and scroll
 * position of the last paint.
 */
#include "controls/ZuListModel.h"

#include <QFontMetricsF>
#include <QMap>
#include <QStringList>
#include <algorithm>

#include "core/CatchAll.h"
#include "core/TR.h"
#include "library/CalcListDurationThread.h"
#include "library/zuDbMod.h"
#include "platform/Seam.h"

namespace {

// The segue length of the track on air, read again only when the playing record changes.
struct PlayingLength {
    ZuListModel::Index record = 0;
    double length = 0;
};
// One cache serves all lists, because it describes the track on air and not a list.
PlayingLength& playingLength() {
    static PlayingLength cache;
    return cache;
}

}  // namespace

ZuListModel::ZuListModel() { resizeRows(kPreparedRows); }

// Defined here, where CalcListDurationThread is a complete type; the unique_ptr in the header
// could not delete it there.
ZuListModel::~ZuListModel() = default;

// Callers index the arrays with `row` right after this, so it must run before the write.
void ZuListModel::ensureRow(Index row) {
    if (row >= static_cast<Index>(listRecords.size())) resizeRows(row);
}

// The limit is the size of the arrays, not listCount: rows past the end can still hold old
// records, so a caller that wants live rows tests listCount first, as CuedRecord does.
ZuListModel::Index ZuListModel::recordAt(Index row) const {
    if (row < 0 || row >= static_cast<Index>(listRecords.size())) return 0;
    return listRecords[static_cast<size_t>(row)];
}

void ZuListModel::setCueCount(int) { raiseCountChanged(cueCount()); }

void ZuListModel::addRow(Index record, bool reveal, const QString& metaKey,
                         const QString& metaValue, bool select) {
    catchAll("ZuList.addRow", [&] {
        // A cue offset beyond the end is pulled back to it, so the new row becomes position 1.
        if (cueCount() < 0) cueOffset = listCount;
        if (reveal) listIndex(true, cueCount());
        ++listCount;
        ensureRow(listCount);
        const auto row = static_cast<size_t>(listCount);
        listRecords[row] = record;
        // The slot may hold text from an earlier list, since deleteAllRows resets the counters but
        // leaves the meta text in place.
        rowMetaRaw[row].clear();
        if (!metaKey.isEmpty()) setRowMeta(listCount, metaKey, metaValue);
        if (isPlaylist && record >= 1) {
            library->setInPlaylistMark(record, 1);
            lengthInSeconds += library->lengthSeconds(record);
        }
        if (reveal) {
            raiseCountChanged(cueCount());
            // Scrolls until the new row is the last one shown: 25 pending rows with 10 visible
            // give 15.
            ScrollPosition = rowCount < cueCount() ? cueCount() - rowCount : 0;
            listIndex(true, cueCount());
        }
        if (select) {
            raiseCountChanged(cueCount());
            setSelected(listCount, true);
        }
    });
}

void ZuListModel::deleteAllRows(bool redraw, bool playedMarksStay) {
    catchAll("ZuList.deleteAllRows", [&] {
        selectedRecords.clear();
        std::fill(selectedRows.begin(), selectedRows.end(), 0);
        if (isPlaylist && playedMarksStay)
            library->inPlaylistMarkClearInPlaylist();
        else if (isPlaylist)
            library->inPlaylistMarkClearAll();
        listCount = selCount = cueOffset = ScrollPosition = selectedRow = 0;
        lengthInSeconds = 0;
        if (redraw) Draw();
    });
}

ZuListModel::Index ZuListModel::CuedRecord(int position) const {
    return catchAll(
        "ZuList.CuedRecord",
        [&]() -> Index {
            // Position 0 is the last row of the history and negative positions go further back.
            // With cueOffset 12 position 0 reads row 12; with cueOffset 0 it means the track on
            // air, which the host knows.
            const Index i = static_cast<Index>(position) + cueOffset;
            if (i > listCount || i < 0) return 0;
            if (i == 0) return Seam<ZuListHost>::get().currentPlayingRecord();
            return recordAt(i);
        },
        Index{0});
}

// Replaces the record number alone; the row's meta text, the running total and the in-playlist
// marks stay. Positions outside the list are ignored.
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
            // Only rows ahead of the position count: with cueOffset 10, position 4 passes rows 11
            // and 13 as the bounds, and position 1 adds nothing.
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
                // What is left of the track on air: a length of 240 with movieticks at 200 adds
                // 40.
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

void ZuListModel::drawBookkeeping() {
    // Asking also resets the answer, so a change triggers the saving or the new total once.
    if (isPlaylist) {
        if (isDirtySinceLastAsked(20)) Seam<ZuListHost>::get().saveComingUp();
    } else if (isDirtySinceLastAsked(100)) {
        calculateTotalListTime();
    }
    if (selectedRow < cueOffset + 1) {
        selectedRow = 0;
        selectedRecord = 0;
    } else {
        // The raw value keeps special rows apart (-1 for a break), while selectedRecord becomes 0
        // for them, so a test for > 0 means a track.
        selectedRecordRaw = recordAt(selectedRow);
        selectedRecord = std::max<Index>(selectedRecordRaw, 0);
    }
    // listcountOld is compared here but stored in the next block. Storing it here, or running that
    // block first, would hide a change of the count from one of the two.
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
        // The scroll maximum leaves a full page at the end: 100 rows, cueOffset 20 and 15 visible
        // give 65. It is 0 when everything fits.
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

// Text that is empty or not a number converts to 0, so pass a real track number; record 0 would
// match an unused warning.
bool ZuListModel::hasRuleWarning(Index record) const {
    for (int m = 1; m <= 4; ++m)
        if (RuleWarnings[size_t(m)][1].toLongLong() == record) return true;
    return false;
}

QString ZuListModel::rowLabel(int slot, Index row) const {
    // Tested first, so a single pending row reads NEXT and not END.
    if (slot == 1) return TR::TRNEXT();
    if (row == listCount) return TR::TREND();
    return QString::number(row - cueOffset);
}

void ZuListModel::reserveRowLabelWidths(const QFontMetricsF& metrics, int lastSlot, int* section) {
    if (!isPlaylist) return;
    // Bounded by the array as well, whose 51 entries serve slots 1 to 50.
    for (int s = 1; s <= lastSlot && s < static_cast<int>(column4widths.size()); ++s) {
        if (section) *section = 800 + s;
        const Index r = slotRow(s);
        column4widths[size_t(s)] =
            r > listCount ? 0 : static_cast<int>(metrics.horizontalAdvance(rowLabel(s, r)) + 18);
    }
}

int ZuListModel::slotAt(double y) const {
    // Before the first paint the pitch is 0; answering slot 1 avoids the division. With a pitch of
    // 16, y 15 is slot 1 and y 16 slot 2. Truncation goes toward zero, so a point just above the
    // list still counts as slot 1.
    if (pitch() <= 0) return 1;
    return static_cast<int>(std::trunc(y / pitch())) + 1;
}
