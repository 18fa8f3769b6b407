/*
 * Holds one awaited stream play and, look by look, keeps it, drops it or logs it.
 */
#include "mainwindow/onair/StreamPlayWhenHeard.h"

#include <cmath>

namespace onair {

void StreamPlayWhenHeard::look(StreamOnAir& air, const QDateTime& now) {
    if (!waiting()) return;
    if (air.onAir() != waiting_) {
        waiting_ = {0, 0};
        return;
    }
    if (air.cannotBeHeard()) return;
    const double played = air.playedSeconds();
    if (played < kHeardSeconds) return;
    const std::int64_t record = waiting_.second;
    waiting_ = {0, 0};
    // Dated back by the time played: 1.25 s heard by 12:00:10 logs 12:00:08.750.
    air.logHeard(record, now.addMSecs(-std::llround(played * 1000.0)));
}

}  // namespace onair
