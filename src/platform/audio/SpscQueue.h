/*
 * Passes values between two threads through a ring: push() and full() belong to the producer,
 * front() and then pop() to the consumer.
 */
#pragma once
// A fixed-size lock-free single-producer single-consumer queue of small values.
#include <array>
#include <atomic>
#include <cstddef>
#include <optional>

template <class T, std::size_t N>
class SpscQueue {
    static_assert((N & (N - 1)) == 0, "N must be a power of two");

  public:
    bool push(const T& value) {
        const std::size_t h = head_.load(std::memory_order_relaxed);
        // The counters are masked only for indexing, so all N slots are usable: with N = 4, head 6
        // and tail 2 mean full.
        if (h - tail_.load(std::memory_order_acquire) == N) return false;
        items_[h & (N - 1)] = value;
        head_.store(h + 1, std::memory_order_release);
        return true;
    }
    const T* front() const {
        const std::size_t t = tail_.load(std::memory_order_relaxed);
        if (t == head_.load(std::memory_order_acquire)) return nullptr;
        return &items_[t & (N - 1)];
    }
    // Call only after front() gave a value: emptiness is not checked, and push() may then
    // overwrite the slot.
    void pop() {
        tail_.store(tail_.load(std::memory_order_relaxed) + 1, std::memory_order_release);
    }
    bool full() const {
        return head_.load(std::memory_order_relaxed) - tail_.load(std::memory_order_acquire) == N;
    }

  private:
    std::array<T, N> items_{};
    alignas(64) std::atomic<std::size_t> head_{0};
    alignas(64) std::atomic<std::size_t> tail_{0};
};
