/*
 * Serves the program's reads of the steady clock and the local date and time, and its sleeps, from
 * the installed TimeSource, or straight from the system when none is installed. sleepForMs and
 * currentDate build on the other free functions, so an installed source governs them too. With the
 * system's clocks, a sleep that can be cut waits on the SleepCut's own condition variable, which
 * cut and wake signal.
 */
#include "platform/TimeSource.h"

#include <thread>

namespace platform {

void SleepCut::cut() {
    std::function<void()> wake;
    {
        std::lock_guard lock(mutex_);
        // Set under the mutex although atomic: otherwise a sleeper that had just found the flag
        // false but was not yet waiting would miss the notification and sleep to its deadline.
        cut_.store(true, std::memory_order_release);
        wake = clockWake_;
    }
    wake_.notify_all();
    // Called on a copy with the mutex released, so a hook that uses this SleepCut again does not
    // deadlock.
    if (wake) wake();
}

void SleepCut::wake() {
    {
        std::lock_guard lock(mutex_);
        woken_ = true;
    }
    wake_.notify_all();
}

bool SleepCut::waitUntil(std::chrono::steady_clock::time_point until) {
    std::unique_lock lock(mutex_);
    const bool ended = wake_.wait_until(lock, until, [this] { return isCut() || woken_; });
    // A wake serves one wait, even one that came before it; cut_ is left set.
    woken_ = false;
    return ended;
}

void SleepCut::setWakeForTesting(std::function<void()> wake) {
    std::lock_guard lock(mutex_);
    clockWake_ = std::move(wake);
}

void TimeSource::sleepUntil(Steady until, SleepCut& cut) {
    if (!cut.isCut()) sleepUntil(until);
}

TimeSource::Steady TimeSourceDefaults::steadyNow() { return std::chrono::steady_clock::now(); }

void TimeSourceDefaults::sleepUntil(Steady until) { std::this_thread::sleep_until(until); }

void TimeSourceDefaults::sleepUntil(Steady until, SleepCut& cut) { cut.waitUntil(until); }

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

void sleepUntil(TimeSource::Steady until, SleepCut& cut) {
    if (Seam<TimeSource>::isInstalled())
        Seam<TimeSource>::get().sleepUntil(until, cut);
    else
        cut.waitUntil(until);
}

void sleepForMs(int ms) { sleepUntil(steadyNow() + std::chrono::milliseconds(ms)); }

void sleepForMs(int ms, SleepCut& cut) {
    sleepUntil(steadyNow() + std::chrono::milliseconds(ms), cut);
}

}  // namespace platform
