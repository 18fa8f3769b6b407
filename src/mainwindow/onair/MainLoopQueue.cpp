/*
 * Forwards each queue call to the play queue the window returns at that moment, passing arguments
 * and results through unchanged and keeping no rows, offset or length of its own.
 */
#include "mainwindow/onair/MainLoopQueue.h"

#include "mainwindow/form1.h"

namespace onair {

// Looked up anew and never stored: a kept reference would go on serving the old queue. Const
// readers may call this because constness does not reach through the reference w_.
PlaylistQueue& WindowQueue::q() const { return w_.playQueue(); }

int WindowQueue::rowCount() const { return q().rowCount(); }
// The row is passed on unchecked; its range is left to the queue.
std::int64_t WindowQueue::rowRecord(int row) const { return q().rowRecord(row); }
QString WindowQueue::rowMeta(int row, const QString& key) const { return q().rowMeta(row, key); }
int WindowQueue::cueOffset() const { return q().cueOffset(); }
void WindowQueue::setCueOffset(int row) { q().setCueOffset(row); }
double WindowQueue::lengthInSeconds() const { return q().lengthInSeconds(); }
void WindowQueue::setLengthInSeconds(double seconds) { q().setLengthInSeconds(seconds); }
int WindowQueue::scrollPosition() const { return q().scrollPosition(); }
void WindowQueue::setScrollPosition(int rows) { q().setScrollPosition(rows); }
void WindowQueue::calculateTotalListTime() { q().calculateTotalListTime(); }
void WindowQueue::draw() { q().draw(); }
std::int64_t WindowQueue::storedRecord(int row) const { return q().storedRecord(row); }
QString WindowQueue::rowMetaText(int row) const { return q().rowMetaText(row); }
void WindowQueue::replaceRows(const std::vector<std::int64_t>& records,
                              const std::vector<QString>& metaTexts, int cueOffset) {
    // One call puts records, texts and offset into the same queue; separate calls would each look
    // it up again.
    q().replaceRows(records, metaTexts, cueOffset);
}

}  // namespace onair
