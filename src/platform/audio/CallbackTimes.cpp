/*
 * Passes callback times from one writing thread to readers through atomics. The writer brackets a
 * stand's two ends with version steps, and lastStand retries until it reads both under one even,
 * unchanged version.
 */
#include "platform/audio/CallbackTimes.h"

// The stand is noted before the callback's time: whoever sees the new time sees the stand.
void CallbackTimes::called(Steady now, bool started) {
    const std::int64_t last = last_.load(std::memory_order_relaxed);
    if (started && last != 0 && now - at(last) >= AudioStream::kStandsAfter) {
        version_.fetch_add(1, std::memory_order_relaxed);
        // Keeps the new ends from being seen under the old even version.
        std::atomic_thread_fence(std::memory_order_release);
        from_.store(last, std::memory_order_relaxed);
        to_.store(count(now), std::memory_order_relaxed);
        version_.fetch_add(1, std::memory_order_release);
    }
    last_.store(count(now), std::memory_order_release);
}

std::optional<CallbackTimes::Steady> CallbackTimes::last() const {
    const std::int64_t last = last_.load(std::memory_order_acquire);
    return last == 0 ? std::nullopt : std::optional<Steady>(at(last));
}

std::optional<AudioStream::Stand> CallbackTimes::lastStand() const {
    for (;;) {
        const std::uint32_t before = version_.load(std::memory_order_acquire);
        // No stand noted yet; the first one leaves the version at 2.
        if (before == 0) return std::nullopt;
        const std::int64_t from = from_.load(std::memory_order_relaxed);
        const std::int64_t to = to_.load(std::memory_order_relaxed);
        // Holds the second version check after both reads, or a mixed pair could pass.
        std::atomic_thread_fence(std::memory_order_acquire);
        if (before % 2 == 0 && version_.load(std::memory_order_relaxed) == before)
            return AudioStream::Stand{at(from), at(to)};
    }
}
