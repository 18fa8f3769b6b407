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

  private:
    bool slow() const;
    std::vector<double> samples_;  // microseconds of the recent checks, oldest first
};
