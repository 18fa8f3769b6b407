#include "platform/audio/HeardPlace.h"

#include <algorithm>
#include <chrono>

void HeardPlace::gave(Steady at, int frames, int rate, std::int64_t from, std::int64_t to) {
    if (frames <= 0 || rate <= 0) return;
    const std::uint64_t n = written_.load(std::memory_order_relaxed);
    Block& b = blocks_[n % kBlocks];
    const auto length = std::chrono::duration_cast<Steady::duration>(
        std::chrono::duration<double>(double(frames) / rate));
    b.version.store(2 * n + 1, std::memory_order_relaxed);
    std::atomic_thread_fence(std::memory_order_release);
    b.at.store(at.time_since_epoch().count(), std::memory_order_relaxed);
    b.end.store((at + length).time_since_epoch().count(), std::memory_order_relaxed);
    b.from.store(from, std::memory_order_relaxed);
    b.to.store(to, std::memory_order_relaxed);
    b.version.store(2 * n + 2, std::memory_order_release);
    written_.store(n + 1, std::memory_order_release);
}

std::optional<HeardPlace::Read> HeardPlace::read(std::uint64_t n) const {
    const Block& b = blocks_[n % kBlocks];
    const std::uint64_t before = b.version.load(std::memory_order_acquire);
    const Read r{b.at.load(std::memory_order_relaxed), b.end.load(std::memory_order_relaxed),
                 b.from.load(std::memory_order_relaxed), b.to.load(std::memory_order_relaxed)};
    std::atomic_thread_fence(std::memory_order_acquire);
    const std::uint64_t after = b.version.load(std::memory_order_relaxed);
    if (before != after || before != 2 * n + 2) return std::nullopt;
    return r;
}

std::optional<double> HeardPlace::heardAt(Steady now) const {
    const std::int64_t t = now.time_since_epoch().count();
    // The writer overtakes a reader only by a whole history of blocks, a few seconds of sound:
    // a reader held that long reads again.
    for (int tries = 0; tries < 4; ++tries) {
        const std::uint64_t n = written_.load(std::memory_order_acquire);
        const std::uint64_t first =
            std::max(runStart_.load(std::memory_order_acquire), n > kBlocks ? n - kBlocks : 0);
        if (n <= first) return std::nullopt;
        const std::optional<Read> newest = read(n - 1);
        if (!newest) continue;
        if (t >= newest->end) return std::nullopt;
        // The latest block that began to go out by now; before the first one noted, the
        // sound has not reached the device's output yet and the track is heard where it
        // will begin.
        Read earliest = *newest;
        bool overtaken = false;
        for (std::uint64_t k = n; k-- > first;) {
            const std::optional<Read> b = read(k);
            if (!b) {
                overtaken = true;
                break;
            }
            if (b->at <= t) {
                if (t >= b->end) return double(b->to);
                const double part = double(t - b->at) / double(b->end - b->at);
                return double(b->from) + double(b->to - b->from) * part;
            }
            earliest = *b;
        }
        if (!overtaken) return double(earliest.from);
    }
    return std::nullopt;
}
