#pragma once
// The records whose location changed after the index of locations through links
// (ResolvedLocations) had read them: the index takes them at its next look-up and reads them
// again, so that a record relinked, moved, edited or cleared is found, or no longer found, at
// once. Only records the index has read are noted; a load, before which the index forgets
// what it read, notes none. Safe from any thread.
#include <atomic>
#include <cstdint>
#include <mutex>
#include <utility>
#include <vector>

class LocationChanges {
  public:
    using Index = std::int64_t;

    // The record's location changed (the store's writer calls it with each path it stores).
    void changed(Index record) {
        if (record > readUpTo_.load(std::memory_order_acquire)) return;
        std::lock_guard lock(guard_);
        if (record <= readUpTo_.load(std::memory_order_relaxed)) changed_.push_back(record);
    }
    // The records noted since the last take; from now on those up to `readUpTo` are noted.
    std::vector<Index> take(Index readUpTo) {
        std::lock_guard lock(guard_);
        readUpTo_.store(readUpTo, std::memory_order_release);
        return std::exchange(changed_, {});
    }

  private:
    std::mutex guard_;
    std::atomic<Index> readUpTo_{0};
    std::vector<Index> changed_;
};
