#pragma once
// The program's clocks besides the tick clock: the steady clock that paces the null audio
// device and the engine's decoder threads, and the date and time that events, play logs and
// library dates read. Both are the system's clocks unless another source is installed
// through Seam<platform::TimeSource> (a soak plays a station's week in accelerated time that
// way, together with the tick clock's own source).
#include <QDate>
#include <QDateTime>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>

#include "platform/Seam.h"

namespace platform {

// Ends a thread's sleeps on the steady clock early, from another thread: a decoder's idle
// wait ends at once when its player is released, so that the release (on the main thread)
// never waits out the sleep. Once cut it stays cut: every later sleep returns at once.
class SleepCut {
  public:
    void cut();
    bool isCut() const { return cut_.load(std::memory_order_acquire); }
    // Ends only the sleep under way (or the next one, when the sleeper is not asleep yet):
    // a decoder asked for a new position goes to it at once. A clock that cannot end a sleep
    // early sleeps it out.
    void wake();

    // For the clocks: the system's waits here. A test's clock (the soak's virtual one) installs
    // what wakes its sleeper, called once the cut is set, from the cutting thread.
    bool waitUntil(std::chrono::steady_clock::time_point until);
    void setWakeForTesting(std::function<void()> wake);

  private:
    std::atomic<bool> cut_{false};
    bool woken_ = false;  // under mutex_
    std::mutex mutex_;
    std::condition_variable wake_;
    std::function<void()> clockWake_;
};

class TimeSource {
  public:
    using Steady = std::chrono::steady_clock::time_point;
    virtual ~TimeSource() = default;
    // A monotonic clock.
    virtual Steady steadyNow() = 0;
    // The calling thread waits until the steady clock reaches `until`.
    virtual void sleepUntil(Steady until) = 0;
    // The same, ended early by `cut`. A source that cannot end a sleep early sleeps it out
    // (a cut before the sleep still returns at once).
    virtual void sleepUntil(Steady until, SleepCut& cut);
    // The local date and time.
    virtual QDateTime now() = 0;
};

// The system's clocks.
class TimeSourceDefaults final : public TimeSource {
  public:
    Steady steadyNow() override;
    void sleepUntil(Steady until) override;
    void sleepUntil(Steady until, SleepCut& cut) override;
    QDateTime now() override;
};

// The local date and time, from the installed source.
QDateTime currentDateTime();
QDate currentDate();
// The calling thread waits `ms` milliseconds of the installed steady clock.
void sleepForMs(int ms);
// The installed steady clock, read and waited on (the system's while none is installed).
TimeSource::Steady steadyNow();
void sleepUntil(TimeSource::Steady until);
void sleepUntil(TimeSource::Steady until, SleepCut& cut);
void sleepForMs(int ms, SleepCut& cut);

}  // namespace platform

template <>
struct SeamDefault<platform::TimeSource> {
    using type = platform::TimeSourceDefaults;
};
