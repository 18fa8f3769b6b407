/*
 * Keeps the senders in the order they were last heard from, and append maintains it: the back is
 * the latest, the front the first to be dropped.
 */
#include "events/triggers/TriggerBuffers.h"

#include <algorithm>

namespace triggers {

void TriggerBuffers::append(const QString& sender, const QByteArray& bytes) {
    // An empty arrival neither creates a sender nor changes the order.
    if (bytes.isEmpty()) return;
    auto found = std::find_if(senders_.begin(), senders_.end(),
                              [&](const Sender& s) { return s.name == sender; });
    Sender heard;
    if (found != senders_.end()) {
        heard = std::move(*found);
        senders_.erase(found);
    } else {
        heard.name = sender;
        // Only a new name can push another out; a known one was just taken from the list and
        // returns at the back.
        if (static_cast<int>(senders_.size()) >= kMaxSenders) senders_.erase(senders_.begin());
    }
    heard.buffer.append(bytes);
    heard.buffer.cap();
    senders_.push_back(std::move(heard));
}

bool TriggerBuffers::takeMatch(const QByteArray& awaited, const QByteArray& lineEnd) {
    bool found = false;
    // The call stands before "|| found" so that it runs for every sender; the other way round,
    // buffers after the first match would stay uncut.
    for (Sender& s : senders_) found = s.buffer.takeMatch(awaited, lineEnd) || found;
    return found;
}

TriggerBuffer* TriggerBuffers::lastHeard() {
    // The pointer is good only until the next append, which moves or erases entries.
    return senders_.empty() ? nullptr : &senders_.back().buffer;
}

bool TriggerBuffers::isEmpty() const {
    return std::all_of(senders_.begin(), senders_.end(),
                       [](const Sender& s) { return s.buffer.bytes().isEmpty(); });
}

QByteArray TriggerBuffers::held() const {
    QByteArray all;
    for (const Sender& s : senders_) all += s.buffer.bytes();
    return all;
}

}  // namespace triggers
