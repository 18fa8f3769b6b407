#include "platform/TimeSource.h"

#include <thread>

namespace platform {

TimeSource::Steady TimeSourceDefaults::steadyNow() { return std::chrono::steady_clock::now(); }

void TimeSourceDefaults::sleepUntil(Steady until) { std::this_thread::sleep_until(until); }

QDateTime TimeSourceDefaults::now() { return QDateTime::currentDateTime(); }

QDateTime currentDateTime() { return Seam<TimeSource>::get().now(); }

QDate currentDate() { return currentDateTime().date(); }

void sleepForMs(int ms) {
    TimeSource& source = Seam<TimeSource>::get();
    source.sleepUntil(source.steadyNow() + std::chrono::milliseconds(ms));
}

}  // namespace platform
