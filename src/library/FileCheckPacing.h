#pragma once
// The rotation draw's file checks, paced: when the recent checks took more than 5 ms on
// average (a slow or sleeping disk), the next candidates are taken unchecked until the
// average, which the skipped checks bring down, falls again.
#include <functional>
#include <vector>

class FileCheckPacing {
  public:
    // Runs `exists` unless the checks are paced out, and times it; true when skipped.
    bool check(const std::function<bool()>& exists);

    // The clock the checks are timed by, in microseconds (the steady clock); a test of the
    // draw gives one of its own, for a check's time is the machine's as well as the disk's.
    // Returns the clock it replaces.
    using Clock = double (*)();
    static Clock useClock(Clock clock);

  private:
    bool slow() const;
    std::vector<double> samples_;  // microseconds of the recent checks, oldest first
};
