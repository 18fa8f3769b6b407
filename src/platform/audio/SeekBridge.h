#pragma once
// What a playing player had decoded past the point it was moved from: those frames play on
// while its decoder seeks and makes the new position's frames, so that a seek never leaves the
// output silent; the new frames then take over under a short crossfade. The rest of what the
// ring held is dropped at once, so that the decoder has room for the new frames. The audio
// thread alone uses it; its buffer is allocated once, with the player.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/audio/AudioRingBuffer.h"

class SeekBridge {
  public:
    // 341 ms at the engine's rate: far longer than a decoder woken for a seek takes to seek
    // and decode the first frames, also on a busy machine.
    static constexpr std::size_t kFrames = 16384;
    // The crossfade from the old frames to the new, 5.3 ms: long enough that the cut never
    // clicks, short enough to be heard as a cut. Linear, because the two sides are often
    // alike (a step of a few hundredths of a second in the same sound): a linear fade never
    // lifts alike frames above either side, where an equal-power one would by 3 dB.
    static constexpr int kFadeFrames = 256;

    SeekBridge() : frames_(kFrames * 2, 0.0f) {}

    bool active() const { return active_; }
    // Takes the ring's frames from its read side up to ring position `end` and plays from
    // them. Taken while it still plays (a seek that overtakes the one it plays on for), they
    // follow what it has left, faded in over its last frames (as many as it has room for):
    // they are sound to play on from too, and without them a quick run of seeks could run the
    // bridge dry before the newest position's frames are ready.
    void take(AudioRingBuffer& ring, std::uint64_t end) {
        keepOnlyWhatIsLeft();
        const std::uint64_t from = ring.readPos();
        const auto want =
            std::size_t(end > from ? std::min<std::uint64_t>(end - from, kFrames - held_) : 0);
        float* added = frames_.data() + held_ * 2;
        const std::size_t got = ring.read(added, want);
        const std::size_t overlap = std::min({got, held_, std::size_t(kFadeFrames)});
        float* join = added - overlap * 2;
        for (std::size_t k = 0; k < overlap; ++k) {
            const float g = float(k + 1) / float(overlap + 1);
            for (std::size_t c = 0; c < 2; ++c)
                join[k * 2 + c] = join[k * 2 + c] * (1.0f - g) + added[k * 2 + c] * g;
        }
        std::memmove(added, added + overlap * 2, (got - overlap) * 2 * sizeof(float));
        held_ += got - overlap;
        active_ = true;
    }
    // Copies up to `frames` of the frames taken, in order; fewer once they run out.
    int read(float* dst, int frames) {
        const std::size_t n = std::min(std::size_t(std::max(frames, 0)), held_ - next_);
        std::memcpy(dst, frames_.data() + next_ * 2, n * 2 * sizeof(float));
        next_ += n;
        return int(n);
    }
    std::size_t left() const { return held_ - next_; }
    // Whether it should hand over to the `fresh` frames of the last seek taken before the
    // newest position's are ready: they are as many as it has left, or more, and it has
    // no more left than `needed` (what the next stretch of output may take). Until then
    // the bridge plays on, which keeps the most sound while the decoder is behind.
    bool runsDryBefore(std::size_t fresh, std::size_t needed) const {
        return fresh > 0 && fresh >= left() && left() <= needed;
    }
    // The new position's frames have taken over (or the sound stopped): what is left goes.
    void end() {
        active_ = false;
        held_ = next_ = 0;
    }

  private:
    // What is left to play moves to the front (nothing, where it is not playing).
    void keepOnlyWhatIsLeft() {
        const std::size_t left = active_ ? held_ - next_ : 0;
        std::memmove(frames_.data(), frames_.data() + next_ * 2, left * 2 * sizeof(float));
        held_ = left;
        next_ = 0;
    }

    std::vector<float> frames_;
    std::size_t held_ = 0;
    std::size_t next_ = 0;
    bool active_ = false;
};
