#include "mainwindow/transitions/PlaylistQueueZuList.h"

#include "controls/ZuListModel.h"

int ZuListPlaylistQueue::rowCount() const { return list_.listCount; }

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
