/*
 * Forwards the play queue's calls to a ZuListModel, adding the row checks and conversions that the
 * interface promises. Cue position, length and scroll are read from and written to the list's own
 * fields, so a change on either side is seen at once by the other.
 */
#include "mainwindow/transitions/PlaylistQueueZuList.h"

#include <algorithm>

#include "controls/ZuListModel.h"

int ZuListPlaylistQueue::rowCount() const { return list_.listCount; }

// The list counts from the cue position: with the cue on row 3, row 5 is asked for as
// CuedRecord(2).
std::int64_t ZuListPlaylistQueue::rowRecord(int row) const {
    // Row 0 would answer the record on air; rows are counted from 1 here.
    return row >= 1 && row <= list_.listCount ? list_.CuedRecord(row - list_.cueOffset) : 0;
}

QString ZuListPlaylistQueue::rowMeta(int row, const QString& key) const {
    return list_.rowMeta(row, key);
}
int ZuListPlaylistQueue::cueOffset() const { return list_.cueOffset; }
void ZuListPlaylistQueue::setCueOffset(int row) { list_.cueOffset = row; }
double ZuListPlaylistQueue::lengthInSeconds() const { return list_.lengthInSeconds; }
void ZuListPlaylistQueue::setLengthInSeconds(double seconds) { list_.lengthInSeconds = seconds; }
int ZuListPlaylistQueue::scrollPosition() const { return list_.ScrollPosition; }
void ZuListPlaylistQueue::setScrollPosition(int rows) { list_.ScrollPosition = rows; }
void ZuListPlaylistQueue::calculateTotalListTime() { list_.calculateTotalListTime(); }
void ZuListPlaylistQueue::draw() { list_.Draw(); }

// Reads the row itself and not its distance from the cue, because on the cue row the stored record
// may differ from the one on air.
std::int64_t ZuListPlaylistQueue::storedRecord(int row) const {
    return row >= 1 && row <= list_.listCount ? list_.rowRecord(row) : 0;
}

QString ZuListPlaylistQueue::rowMetaText(int row) const {
    // rowMetaRaw is indexed by the row number itself, without subtracting 1, and may be shorter
    // than the list.
    return row >= 1 && row <= list_.listCount && row < static_cast<int>(list_.rowMetaRaw.size())
               ? list_.rowMetaRaw[static_cast<std::size_t>(row)]
               : QString();
}

void ZuListPlaylistQueue::replaceRows(const std::vector<std::int64_t>& records,
                                      const std::vector<QString>& metaTexts, int cueOffset) {
    list_.deleteAllRows(false);
    std::vector<QString> metas(records.size());
    // Gives insertRows one text per record: missing texts stay empty and surplus ones are dropped.
    std::copy_n(metaTexts.begin(), std::min(metaTexts.size(), records.size()), metas.begin());
    if (!records.empty()) list_.insertRows(records, 1, metas, false);
    // Clamped after the insertion, against the new listCount.
    list_.cueOffset = std::clamp(cueOffset, 0, list_.listCount);
    list_.calculateTotalListTime();
    list_.Draw();
}
