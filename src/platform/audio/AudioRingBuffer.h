#pragma once
// Lock-free single-producer single-consumer ring of interleaved float frames. Positions
// count frames from the start and never wrap, so either side can tell exactly where a
// frame lies in the stream. The producer (decoder thread) owns the write position, the
// consumer (audio callback) the read position; neither side locks or allocates.
#include <atomic>
#include <cstdint>
#include <cstring>
#include <vector>

class AudioRingBuffer {
  public:
    // capacityFrames is rounded up to a power of two.
    AudioRingBuffer(std::size_t capacityFrames, int channels) : channels_(channels) {
        std::size_t cap = 1;
        while (cap < capacityFrames) cap <<= 1;
        capacity_ = cap;
        data_.assign(cap * static_cast<std::size_t>(channels), 0.0f);
    }

    int channels() const { return channels_; }
    std::size_t capacity() const { return capacity_; }
    std::uint64_t writePos() const { return write_.load(std::memory_order_acquire); }
    std::uint64_t readPos() const { return read_.load(std::memory_order_acquire); }

    // Producer side.
    std::size_t writableFrames() const {
        return capacity_ - static_cast<std::size_t>(write_.load(std::memory_order_relaxed) -
                                                    read_.load(std::memory_order_acquire));
    }
    std::size_t write(const float* frames, std::size_t count) {
        const std::size_t n = std::min(count, writableFrames());
        const std::uint64_t w = write_.load(std::memory_order_relaxed);
        copyIn(w, frames, n);
        write_.store(w + n, std::memory_order_release);
        return n;
    }

    // Consumer side.
    std::size_t readableFrames() const {
        return static_cast<std::size_t>(write_.load(std::memory_order_acquire) -
                                        read_.load(std::memory_order_relaxed));
    }
    // What can be read before ring position `pos` (a marker's or the data's end).
    std::size_t readableBefore(std::uint64_t pos) const {
        const std::size_t readable = readableFrames();
        const std::uint64_t r = read_.load(std::memory_order_relaxed);
        return std::min<std::size_t>(readable, pos > r ? std::size_t(pos - r) : 0);
    }
    std::size_t read(float* frames, std::size_t count) {
        const std::size_t n = std::min(count, readableFrames());
        const std::uint64_t r = read_.load(std::memory_order_relaxed);
        copyOut(r, frames, n);
        read_.store(r + n, std::memory_order_release);
        return n;
    }
    // Drops frames up to `pos` (never beyond what has been written).
    void skipTo(std::uint64_t pos) {
        const std::uint64_t w = write_.load(std::memory_order_acquire);
        const std::uint64_t r = read_.load(std::memory_order_relaxed);
        if (pos > w) pos = w;
        if (pos > r) read_.store(pos, std::memory_order_release);
    }

  private:
    void copyIn(std::uint64_t pos, const float* src, std::size_t n) {
        const std::size_t start = static_cast<std::size_t>(pos & (capacity_ - 1));
        const std::size_t first = std::min(n, capacity_ - start);
        std::memcpy(&data_[start * channels_], src, first * channels_ * sizeof(float));
        if (n > first)
            std::memcpy(&data_[0], src + first * channels_,
                        (n - first) * channels_ * sizeof(float));
    }
    void copyOut(std::uint64_t pos, float* dst, std::size_t n) const {
        const std::size_t start = static_cast<std::size_t>(pos & (capacity_ - 1));
        const std::size_t first = std::min(n, capacity_ - start);
        std::memcpy(dst, &data_[start * channels_], first * channels_ * sizeof(float));
        if (n > first)
            std::memcpy(dst + first * channels_, &data_[0],
                        (n - first) * channels_ * sizeof(float));
    }

    int channels_;
    std::size_t capacity_ = 0;
    std::vector<float> data_;
    alignas(64) std::atomic<std::uint64_t> write_{0};
    alignas(64) std::atomic<std::uint64_t> read_{0};
};
