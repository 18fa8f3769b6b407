#pragma once
// The program's clocks besides the tick clock: the steady clock that paces the null audio
// device and the engine's decoder threads, and the date and time that events, play logs and
// library dates read. Both are the system's clocks unless another source is installed
// through Seam<platform::TimeSource> (a soak plays a station's week in accelerated time that
// way, together with the tick clock's own source).
#include <QDate>
#include <QDateTime>
#include <chrono>

#include "platform/Seam.h"

namespace platform {

class TimeSource {
  public:
    using Steady = std::chrono::steady_clock::time_point;
    virtual ~TimeSource() = default;
    // A monotonic clock.
    virtual Steady steadyNow() = 0;
    // The calling thread waits until the steady clock reaches `until`.
    virtual void sleepUntil(Steady until) = 0;
    // The local date and time.
    virtual QDateTime now() = 0;
};

// The system's clocks.
class TimeSourceDefaults final : public TimeSource {
  public:
    Steady steadyNow() override;
    void sleepUntil(Steady until) override;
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

}  // namespace platform

template <>
struct SeamDefault<platform::TimeSource> {
    using type = platform::TimeSourceDefaults;
};
