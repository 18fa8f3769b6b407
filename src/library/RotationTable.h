#pragma once
// The rotation table: one column of record numbers per category (0..500), each grown on
// write; a slot never written reads 0. The rotation refresh holds the table while it
// rebuilds a category (Hold); any other accessor that finds it held asks the refresh to
// stop, waits for the table, and lets the refresh go on afterwards. On the holding thread
// reads and writes go straight through.
#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

class RotationTable {
  public:
    using Index = std::int64_t;
    static constexpr int kCategoryBound = 500;

    explicit RotationTable(Index slotBound) : slotBound_(slotBound) {}

    // Throw OutOfBoundsException outside slot 0..slotBound() or category 0..500 (and for a
    // value outside the 32-bit range).
    std::int64_t get(Index slot, int category);
    void set(Index slot, int category, std::int64_t value);

    Index slotBound() const { return slotBound_.load(); }
    // Grows the slot bound with the record tables; it never shrinks.
    void growSlotBound(Index bound);

    bool refreshing() const { return refreshing_.load(); }
    // Set while an accessor waits for the table; the refresh pauses until it is cleared.
    bool stopRequested() const { return stop_.load(); }
    void clearStopRequest() { stop_.store(false); }

    // The refresh's hold of the whole table for as long as it lives.
    class Hold {
      public:
        explicit Hold(RotationTable& table);
        ~Hold();
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;
        bool stopRequested() const { return table_.stopRequested(); }

      private:
        RotationTable& table_;
        std::unique_lock<std::mutex> lock_;
    };

  private:
    // Runs `access` with the table held: directly on the holding thread, else under the
    // lock, asking a refresh that holds it to stop first.
    template <class F>
    auto withTable(F&& access);

    std::array<std::vector<std::int32_t>, kCategoryBound + 1> columns_;
    std::atomic<Index> slotBound_;
    std::mutex mutex_;
    std::atomic<std::thread::id> owner_{};
    std::atomic<bool> refreshing_{false};
    std::atomic<bool> stop_{false};
};
