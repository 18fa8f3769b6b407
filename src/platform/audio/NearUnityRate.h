#pragma once
// Plays interleaved stereo at a rate within a hair of 1 (a third of a cent either way) by
// 4-point cubic Hermite interpolation, the way a rate transposer does, without a time
// stretch or an anti-alias filter: at such rates the pitch change is inaudible and nothing
// reaches the alias band. The rate is still applied, so positions and lengths stay exact.
// Audio thread: no locks, no allocation after construction.
#include <immintrin.h>

#include <cmath>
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
    // pulled. Nothing is held before the first frames arrive (after a reset, or while the
    // pull has none yet).
    double heldFrames() const { return primed_ ? double(size_ - index_) - frac_ : 0.0; }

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
        const float* const b = buf_.data();
        std::size_t i = index_;
        double frac = frac_;
        const double rate = rate_;
        const std::size_t last = size_ - 2;  // i must stay below it
        float* o = out + std::size_t(done) * 2;
        int n = 0;
        const int want = frames - done;
        while (n < want && i < last) {
            // Both channels at once: each frame is two floats, loaded as one 64-bit lane.
            const float* y = b + (i - 1) * 2;
            const auto frame = [](const float* p) {
                return _mm_castpd_ps(_mm_load_sd(reinterpret_cast<const double*>(p)));
            };
            const __m128 y0 = frame(y), y1 = frame(y + 2), y2 = frame(y + 4), y3 = frame(y + 6);
            const __m128 half = _mm_set1_ps(0.5f);
            const __m128 c1 = _mm_mul_ps(half, _mm_sub_ps(y2, y0));
            const __m128 c2 =
                _mm_sub_ps(_mm_add_ps(y0, _mm_add_ps(y2, y2)),
                           _mm_add_ps(_mm_mul_ps(_mm_set1_ps(2.5f), y1), _mm_mul_ps(half, y3)));
            const __m128 c3 = _mm_add_ps(_mm_mul_ps(half, _mm_sub_ps(y3, y0)),
                                         _mm_mul_ps(_mm_set1_ps(1.5f), _mm_sub_ps(y1, y2)));
            const __m128 t = _mm_set1_ps(float(frac));
            const __m128 v = _mm_add_ps(
                _mm_mul_ps(_mm_add_ps(_mm_mul_ps(_mm_add_ps(_mm_mul_ps(c3, t), c2), t), c1), t),
                y1);
            _mm_store_sd(reinterpret_cast<double*>(o), _mm_castps_pd(v));
            o += 2;
            ++n;
            frac += rate;
            // Rates near 1 step one frame, now and then none or two: the whole frames are
            // found by a comparison rather than a conversion to an integer and back, which
            // would lengthen the chain that runs from each frame's position to the next.
            double whole = frac >= 1.0 ? 1.0 : 0.0;
            if (frac >= 2.0) whole = std::trunc(frac);
            i += static_cast<std::size_t>(whole);
            frac -= whole;
        }
        index_ = i;
        frac_ = frac;
        done += n;
    }
    return done;
}
