/*
 * Counts wrong entries in a row and sets the clock time before which the next try must wait.
 */
#include "preferences/admin/LoginThrottle.h"

#include <QElapsedTimer>
#include <algorithm>

LoginThrottle::LoginThrottle(Clock clock) : clock_(std::move(clock)) {}

LoginThrottle& LoginThrottle::shared() {
    static LoginThrottle throttle;
    return throttle;
}

LoginThrottle::Clock LoginThrottle::steadyClock() {
    return [] {
        static QElapsedTimer timer;
        // The first reading starts the timer, so times count from there.
        if (!timer.isValid()) timer.start();
        return timer.elapsed();
    };
}

qint64 LoginThrottle::remainingMs() const {
    if (failures_ == 0) return 0;
    return std::max<qint64>(0, nextTryAt_ - clock_());
}

void LoginThrottle::refused() {
    // 1, 2, 4, ... seconds; the shift stops growing once the longest delay is reached.
    const int doublings = std::min(failures_, 5);
    ++failures_;
    // On the third wrong entry the shift is 2, giving 4000 ms; from the sixth it is 5, and 32000
    // is cut to 30000.
    lastDelayMs_ = std::min(firstDelayMs << doublings, longestDelayMs);
    nextTryAt_ = clock_() + lastDelayMs_;
}

void LoginThrottle::accepted() {
    failures_ = 0;
    lastDelayMs_ = 0;
    nextTryAt_ = 0;
}
