#include "platform/TimeSource.h"

#include <thread>

namespace platform {

TimeSource::Steady TimeSourceDefaults::steadyNow() { return std::chrono::steady_clock::now(); }

void TimeSourceDefaults::sleepUntil(Steady until) { std::this_thread::sleep_until(until); }

QDateTime TimeSourceDefaults::now() { return QDateTime::currentDateTime(); }

// Without an installed source the system's clocks are read directly: a worker that still runs
// while the program's statics are destroyed never reaches the destroyed default object.
QDateTime currentDateTime() {
    return Seam<TimeSource>::isInstalled() ? Seam<TimeSource>::get().now()
                                           : QDateTime::currentDateTime();
}

QDate currentDate() { return currentDateTime().date(); }

TimeSource::Steady steadyNow() {
    return Seam<TimeSource>::isInstalled() ? Seam<TimeSource>::get().steadyNow()
                                           : std::chrono::steady_clock::now();
}

void sleepUntil(TimeSource::Steady until) {
    if (Seam<TimeSource>::isInstalled())
        Seam<TimeSource>::get().sleepUntil(until);
    else
        std::this_thread::sleep_until(until);
}

void sleepForMs(int ms) { sleepUntil(steadyNow() + std::chrono::milliseconds(ms)); }

}  // namespace platform
