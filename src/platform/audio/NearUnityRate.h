#pragma once
// Plays interleaved stereo at a rate within a hair of 1 (a third of a cent either way) by
// 4-point cubic Hermite interpolation, the way a rate transposer does, without a time
// stretch or an anti-alias filter: at such rates the pitch change is inaudible and nothing
// reaches the alias band. The rate is still applied, so positions and lengths stay exact.
// Audio thread: no locks, no allocation after construction.
#include <cstddef>
#include <vector>

class NearUnityRate {
  public:
    // `chunkFrames`: how many frames one pull asks for.
    explicit NearUnityRate(int chunkFrames);

    // Forgets the frames held; the next output starts afresh from the next pulled frame.
    void reset();
    void setRate(double rate) { rate_ = rate; }

    // Writes up to `frames` stereo frames to `out`, pulling input by `pull(dst, n)` (which
    // returns the frames it wrote, 0 at the end); returns the frames written.
    template <class Pull>
    int process(float* out, int frames, Pull&& pull);

    // Input frames pulled but not yet played: the position is this much behind what was
    // pulled.
    double heldFrames() const { return double(size_ - index_) - frac_; }

  private:
    bool refill(int (*pullFn)(void*, float*, int), void* ctx);
    float at(std::size_t frame, int channel) const { return buf_[frame * 2 + channel]; }

    int chunk_;
    std::vector<float> buf_;  // frames [0, size_): three of history, then new ones
    std::size_t size_ = 0;
    std::size_t index_ = 1;  // the frame before the output point is index_
    double frac_ = 0;
    double rate_ = 1;
    bool primed_ = false;
};

template <class Pull>
int NearUnityRate::process(float* out, int frames, Pull&& pull) {
    auto call = [](void* ctx, float* dst, int n) { return (*static_cast<Pull*>(ctx))(dst, n); };
    int done = 0;
    while (done < frames) {
        // The interpolation reads frames index_-1 .. index_+2.
        if (!primed_ || index_ + 2 >= size_) {
            if (!refill(call, &pull)) break;
            continue;
        }
        const float t = float(frac_);
        for (int c = 0; c < 2; ++c) {
            const float y0 = at(index_ - 1, c), y1 = at(index_, c), y2 = at(index_ + 1, c),
                        y3 = at(index_ + 2, c);
            const float c1 = 0.5f * (y2 - y0);
            const float c2 = y0 - 2.5f * y1 + 2.0f * y2 - 0.5f * y3;
            const float c3 = 0.5f * (y3 - y0) + 1.5f * (y1 - y2);
            out[std::size_t(done) * 2 + c] = ((c3 * t + c2) * t + c1) * t + y1;
        }
        ++done;
        frac_ += rate_;
        while (frac_ >= 1.0) {
            frac_ -= 1.0;
            ++index_;
        }
    }
    return done;
}
