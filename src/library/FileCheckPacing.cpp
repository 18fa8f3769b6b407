/*
 * Decides from the times of recent file look-ups whether the next one is run, and records a time
 * for either outcome so that the decision can reverse.
 */
#include "library/FileCheckPacing.h"

#include <atomic>
#include <chrono>
#include <numeric>

namespace {

constexpr size_t kSamples = 50;
constexpr double kSlowMicros = 5000.0;

double steadyMicros() {
    using namespace std::chrono;
    return static_cast<double>(
        duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count());
}

std::atomic<FileCheckPacing::Clock> clockInUse{steadyMicros};

double microsNow() { return clockInUse.load()(); }

}  // namespace

bool FileCheckPacing::slow() const {
    if (samples_.empty()) return false;
    const double total = std::accumulate(samples_.begin(), samples_.end(), 0.0);
    return total / static_cast<double>(samples_.size()) > kSlowMicros;
}

bool FileCheckPacing::check(const std::function<bool()>& exists) {
    // At most 51 times are held, and the average covers the newest 50. With all 50 at 6000, about
    // nine skips bring it to 4920 (41 x 6000 / 50) and look-ups resume.
    if (samples_.size() > kSamples) samples_.erase(samples_.begin());
    const bool skipCheck = slow();
    // Only the look-up is timed; a skipped one adds its near-zero time.
    const double start = microsNow();
    const bool found = skipCheck || exists();
    samples_.push_back(microsNow() - start);
    return found;
}

FileCheckPacing::Clock FileCheckPacing::useClock(Clock clock) {
    // A null clock restores the steady one.
    return clockInUse.exchange(clock ? clock : steadyMicros);
}
