/*
 * Collects one sender's bytes and gives them up by match or by line. Appending does not trim, so
 * cap() has to follow it to hold the size limit.
 */
#include "events/triggers/TriggerBuffer.h"

namespace triggers {

void TriggerBuffer::cap() {
    if (bytes_.size() > kCapacity) bytes_ = bytes_.right(kCapacity);
}

bool TriggerBuffer::takeMatch(const QByteArray& awaited, const QByteArray& lineEnd) {
    if (awaited.isEmpty() || !bytes_.contains(awaited)) return false;
    const QByteArray longer = awaited + lineEnd;
    cutAfter(!lineEnd.isEmpty() && bytes_.contains(longer) ? longer : awaited);
    return true;
}

// With "GO" found in "xGOabGOc", start is 3 and next is 5, so "ab" stays. Callers make sure that
// the text is there.
void TriggerBuffer::cutAfter(const QByteArray& found) {
    const qsizetype start = bytes_.indexOf(found) + found.size();
    const qsizetype next = bytes_.indexOf(found, start);
    bytes_ = bytes_.mid(start, next < 0 ? -1 : next - start);
}

std::optional<QByteArray> TriggerBuffer::takeFirstLine(const QByteArray& lineEnd) {
    if (lineEnd.isEmpty()) return std::nullopt;
    const qsizetype end = bytes_.indexOf(lineEnd);
    if (end < 0) return std::nullopt;
    QByteArray line = bytes_.left(end);
    bytes_.remove(0, end + lineEnd.size());
    return line;
}

}  // namespace triggers
