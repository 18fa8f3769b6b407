#include "mainwindow/onair/SoundlessStart.h"

namespace onair {

SoundlessStart::Verdict SoundlessStart::pass(const SegueReading& r) {
    if (r.channel != channel_ || r.record != record_) {
        // Another deck on air, or another track on it: a transition started it where it is cued.
        channel_ = r.channel;
        record_ = r.record;
        startedAt_ = r.cueMark;
        watching_ = r.record > 0;
        found_ = false;
    }
    if (!watching_) return {};
    const bool stoppedAtItsStart = r.readStopped && r.duration <= startedAt_ + kNoSound;
    if (!stoppedAtItsStart) {
        // Its sound shows: from here on it is a play like any other.
        if (r.currentPlaying && r.position > startedAt_ + kNoSound) watching_ = false;
        return {};
    }
    const bool first = !found_;
    found_ = true;
    return {true, first};
}

}  // namespace onair
