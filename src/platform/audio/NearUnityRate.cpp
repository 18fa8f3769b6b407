#include "platform/audio/NearUnityRate.h"

#include <algorithm>
#include <cstring>

NearUnityRate::NearUnityRate(int chunkFrames)
    : chunk_(chunkFrames), buf_(std::size_t(chunkFrames + 4) * 2, 0.0f) {}

void NearUnityRate::reset() {
    size_ = 0;
    index_ = 1;
    frac_ = 0;
    primed_ = false;
}

bool NearUnityRate::refill(int (*pullFn)(void*, float*, int), void* ctx) {
    if (!primed_) {
        // The first frame is played as it is: one frame of silence-free history, equal to it.
        const int got = pullFn(ctx, buf_.data() + 2, chunk_);
        if (got <= 0) return false;
        buf_[0] = buf_[2];
        buf_[1] = buf_[3];
        size_ = std::size_t(got) + 1;
        index_ = 1;
        frac_ = 0;
        primed_ = true;
        return true;
    }
    // Keep the frames from index_-1 on, then append a chunk.
    const std::size_t keep = size_ - (index_ - 1);
    std::memmove(buf_.data(), buf_.data() + (index_ - 1) * 2, keep * 2 * sizeof(float));
    size_ = keep;
    index_ = 1;
    const int room = int(buf_.size() / 2 - size_);
    const int got = pullFn(ctx, buf_.data() + size_ * 2, std::min(room, chunk_));
    if (got <= 0) return false;
    size_ += std::size_t(got);
    return true;
}
