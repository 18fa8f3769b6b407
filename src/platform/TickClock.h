#pragma once
// A monotonic clock in ticks (sixtieths of a second), the unit that times short spans
// and rate limits throughout the program. Tests can drive it by hand.
#include <atomic>
#include <cstdint>
#include <functional>

namespace platform {

// Ticks since an arbitrary fixed start, never going backwards.
std::int64_t ticks();

// Replaces the clock source (nullptr restores the real clock). For tests.
void setTickSourceForTesting(std::function<std::int64_t()> source);

// A clock that tests move by hand; installs itself while it lives.
class ManualTickClock {
  public:
    explicit ManualTickClock(std::int64_t start = 1000);
    ~ManualTickClock();
    ManualTickClock(const ManualTickClock&) = delete;
    ManualTickClock& operator=(const ManualTickClock&) = delete;

    void advance(std::int64_t by) { now_.fetch_add(by); }
    void set(std::int64_t to) { now_.store(to); }
    std::int64_t now() const { return now_.load(); }

  private:
    std::atomic<std::int64_t> now_;
};

}  // namespace platform
