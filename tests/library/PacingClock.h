#pragma once
// The draw's file checks timed by a clock of the test's own, which stands until the test moves
// it: a check takes the time the test gives it, never the time the machine took from the test
// to run something else (under load, a check the machine held 5 ms alone paced out the next).
#include "library/FileCheckPacing.h"

class PacingClock {
  public:
    PacingClock() : before_(FileCheckPacing::useClock(&now)) { micros() = 0; }
    ~PacingClock() { FileCheckPacing::useClock(before_); }
    PacingClock(const PacingClock&) = delete;
    PacingClock& operator=(const PacingClock&) = delete;

    static void advance(double us) { micros() += us; }

  private:
    static double now() { return micros(); }
    static double& micros() {
        static double value = 0;
        return value;
    }
    FileCheckPacing::Clock before_;
};
