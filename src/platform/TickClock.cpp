#include "platform/TickClock.h"

#include <atomic>
#include <chrono>
#include <mutex>

namespace platform {
namespace {

// Recursive: a source may itself run code that reads the clock on the same thread.
std::recursive_mutex sourceMutex;
std::function<std::int64_t()> source;  // empty: the real clock
std::atomic<bool> overridden{false};

std::int64_t realTicks() {
    using namespace std::chrono;
    const auto ns = duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count();
    return ns * 60 / 1'000'000'000;
}

}  // namespace

std::int64_t ticks() {
    if (!overridden.load(std::memory_order_acquire)) return realTicks();
    std::lock_guard<std::recursive_mutex> lock(sourceMutex);
    return source ? source() : realTicks();
}

void setTickSourceForTesting(std::function<std::int64_t()> s) {
    std::lock_guard<std::recursive_mutex> lock(sourceMutex);
    source = std::move(s);
    overridden.store(static_cast<bool>(source), std::memory_order_release);
}

ManualTickClock::ManualTickClock(std::int64_t start) : now_(start) {
    setTickSourceForTesting([this] { return now_.load(); });
}

ManualTickClock::~ManualTickClock() { setTickSourceForTesting(nullptr); }

}  // namespace platform
