#pragma once
// The wait after a wrong administration password: the next try is refused until the delay
// has passed. The delay is one second after the first wrong entry and doubles with every
// further one, up to 30 seconds; a correct entry ends it. One throttle serves the login
// window and the password change for the whole run, so closing and opening the window again
// does not skip the wait. Main thread only.
#include <QtGlobal>
#include <functional>

class LoginThrottle {
  public:
    // Milliseconds of a monotonic clock.
    using Clock = std::function<qint64()>;

    static constexpr qint64 firstDelayMs = 1000;
    static constexpr qint64 longestDelayMs = 30000;

    explicit LoginThrottle(Clock clock = steadyClock());

    // The program's throttle.
    static LoginThrottle& shared();
    static Clock steadyClock();

    // Milliseconds until the next try is allowed; 0 when it is allowed now.
    qint64 remainingMs() const;
    // A wrong entry: the next try waits the next delay.
    void refused();
    // A correct entry: no wait, and the delay starts again from the first.
    void accepted();
    // The delay the last wrong entry set (0 when none is running).
    qint64 lastDelayMs() const { return lastDelayMs_; }

    void setClockForTesting(Clock clock) { clock_ = std::move(clock); }

  private:
    Clock clock_;
    int failures_ = 0;
    qint64 lastDelayMs_ = 0;
    qint64 nextTryAt_ = 0;
};
