#include "devices/MidiInputQueue.h"

void MidiInputQueue::appendPacket(const QByteArray& bytes) {
    if (quitting_) return;
    const auto byteAt = [&bytes](qsizetype i) { return static_cast<unsigned char>(bytes[i]); };
    const qsizetype n = bytes.size();
    if (n == 2) {
        d_.insert(d_.end(), {byteAt(0), byteAt(1), 1});
        return;
    }
    if (n < 3 || n > 15 || n % 3 != 0) return;
    // Queued as they came: no running status, no filter of system messages.
    for (qsizetype i = 0; i < n; ++i) d_.push_back(byteAt(i));
}

void MidiInputQueue::drain(const Dispatch& dispatch) {
    if (busy_ || d_.empty()) return;
    busy_ = true;
    // Only the range the dispatcher had goes, also when it failed on a message (else that
    // message would fail again every tick); groups that came in meanwhile wait for the next.
    struct DropHandedOver {
        MidiInputQueue& q;
        std::size_t count;
        ~DropHandedOver() {
            q.d_.erase(q.d_.begin(), q.d_.begin() + static_cast<std::ptrdiff_t>(count));
            q.busy_ = false;
        }
    } done{*this, d_.size()};
    dispatch(d_, 0, done.count - 1);
}
