#pragma once
// The MIDI input queue (the input port's `d`): the raw bytes of every incoming message in
// groups of three (status, code, value; a two-byte message gets 1 as its value). The port
// appends; the main loop hands each new range to the dispatcher and then drops what it
// handed over, never what arrived meanwhile. Main thread only.
#include <QByteArray>
#include <cstdint>
#include <deque>
#include <functional>

class MidiInputQueue {
  public:
    // One message group as the dispatcher reads it.
    struct Group {
        std::int64_t status, code, value;
    };
    using Dispatch = std::function<void(const std::deque<std::int64_t>& queue, std::size_t first,
                                        std::size_t last)>;

    // The Read event: one packet of raw bytes. 2, 3, 6, 9, 12 or 15 bytes are queued
    // unchanged (two bytes with 1 added), whatever they hold; any other size is dropped.
    void appendPacket(const QByteArray& bytes);
    // Nothing is queued once the program has begun to quit.
    void setQuitting(bool quitting) { quitting_ = quitting; }

    // The main loop's step: hands [0, last] to `dispatch` when anything new is there, then
    // drops that range. A nested call while a dispatch runs does nothing.
    void drain(const Dispatch& dispatch);

    const std::deque<std::int64_t>& d() const { return d_; }

  private:
    std::deque<std::int64_t> d_;
    bool quitting_ = false;
    bool busy_ = false;
};
