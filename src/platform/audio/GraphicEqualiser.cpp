#include "platform/audio/GraphicEqualiser.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>
#include <utility>

#if defined(__SSE__)
#include <xmmintrin.h>
#endif

double GraphicEqualiser::bandFrequency(int band) {
    // 25 Hz to 20 kHz in 31 equal steps on a log scale (about a third of an octave each).
    return 25.0 * std::pow(800.0, band / 31.0);
}

namespace {

// Eight floats: four bands, left and right; sixteen: eight bands.
typedef float Oct __attribute__((vector_size(32), may_alias));
typedef float Hex __attribute__((vector_size(64), may_alias));
typedef int Oct32 __attribute__((vector_size(32)));
typedef int Hex32 __attribute__((vector_size(64)));

template <int W>
struct Lanes;
template <>
struct Lanes<8> {
    using V = Oct;
    using Mask = Oct32;
};
template <>
struct Lanes<16> {
    using V = Hex;
    using Mask = Hex32;
};

struct GroupArgs {
    const float *a2, *damp, *twoG, *c1, *c2;  // the group's lanes
    float *ic1, *ic2;
    float* buf;     // interleaved stereo, in place
    float outGain;  // applied as the samples leave the group
    int frames;
};

// The input of each band of a vector: the two lanes before it, the first band's from the
// last band of the vector before (`carry`).
// (Through references: vectors passed by value would change the calling convention with
// the build's processor target.)
template <class V, int W, int... I>
__attribute__((always_inline)) inline void shiftIn(const V& carry, const V& y, V& x,
                                                   std::integer_sequence<int, I...>) {
    x = __builtin_shufflevector(carry, y, (W - 2 + I)...);
}

// `kept` takes `next` in the lanes of `on` (all ones), and keeps its own in the others.
template <class V, class Mask>
__attribute__((always_inline)) inline void keepWhereOff(const Mask& on, const V& next, V& kept) {
    kept = reinterpret_cast<V>((on & reinterpret_cast<Mask>(next)) |
                               (~on & reinterpret_cast<Mask>(kept)));
}

template <class V>
__attribute__((always_inline)) inline const V& lanes(const float* p) {
    return *reinterpret_cast<const V*>(p);
}

// One group of G vectors of W lanes (W / 2 bands, left and right) over the block: band k of
// the group filters sample n - k at step n, so the group's bands work side by side, the
// state in registers, each vector's inputs taken from the outputs of the bands before it at
// the last step. Where the group fills and drains (the first and last kBands - 1 steps) the
// bands without a sample keep their state: the same step with those lanes masked.
template <int W, int G>
__attribute__((always_inline)) inline void runGroup(const GroupArgs& g) {
    using V = typename Lanes<W>::V;
    using Mask = typename Lanes<W>::Mask;
    constexpr int kBands = W / 2 * G, kDelay = kBands - 1;
    float* buf = g.buf;
    const int frames = g.frames, steps = frames + kDelay;
    V IC1[G], IC2[G], Y[G];
    Mask band[G];  // each lane's band in the group
    for (int m = 0; m < G; ++m) {
        std::memcpy(&IC1[m], g.ic1 + W * m, sizeof(V));
        std::memcpy(&IC2[m], g.ic2 + W * m, sizeof(V));
        Y[m] = V{};
        for (int l = 0; l < W; ++l) band[m][l] = W / 2 * m + l / 2;
    }
    const float outGain = g.outGain;
    const auto step = [&](int n, auto masked) __attribute__((always_inline)) {
        V carry{};
        if (n < frames) {
            carry[W - 2] = buf[2 * n];
            carry[W - 1] = buf[2 * n + 1];
        }
        const Mask lo = Mask{} + (n - frames + 1), hi = Mask{} + n;
#pragma GCC unroll 4
        for (int m = 0; m < G; ++m) {
            V x;
            shiftIn<V, W>(carry, Y[m], x, std::make_integer_sequence<int, W>{});
            carry = Y[m];
            const V t = lanes<V>(g.a2 + W * m) * (x - IC2[m]) - lanes<V>(g.damp + W * m) * IC1[m];
            const V v1 = IC1[m] + t;
            const V out = lanes<V>(g.c1 + W * m) * v1 + (lanes<V>(g.c2 + W * m) * IC2[m] + x);
            const V ic1 = IC1[m] + (t + t);
            const V ic2 = lanes<V>(g.twoG + W * m) * v1 + IC2[m];
            if constexpr (decltype(masked)::value) {
                // lo <= band <= hi, from the signs: vector comparisons (and a ? b : c) in
                // code shared by the processor targets are done lane by lane.
                const Mask on = ~(((band[m] - lo) | (hi - band[m])) >> 31);
                keepWhereOff(on, ic1, IC1[m]);
                keepWhereOff(on, ic2, IC2[m]);
                keepWhereOff(on, out, Y[m]);
            } else {
                IC1[m] = ic1;
                IC2[m] = ic2;
                Y[m] = out;
            }
        }
        if (n >= kDelay) {
            buf[2 * (n - kDelay)] = Y[G - 1][W - 2] * outGain;
            buf[2 * (n - kDelay) + 1] = Y[G - 1][W - 1] * outGain;
        }
    };
    using Masked = std::true_type;
    using Whole = std::false_type;
    int n = 0;
    for (; n < std::min(kDelay, steps); ++n) step(n, Masked{});
    for (; n < frames; ++n) step(n, Whole{});
    for (; n < steps; ++n) step(n, Masked{});
    for (int m = 0; m < G; ++m) {
        std::memcpy(g.ic1 + W * m, &IC1[m], sizeof(V));
        std::memcpy(g.ic2 + W * m, &IC2[m], sizeof(V));
    }
}

// Built for the processor at hand where it has wider vectors and multiply-add; the groups of
// sixteen-lane vectors only where it has them.
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__)
#define KV_CLONES __attribute__((target_clones("arch=x86-64-v3", "default")))
#define KV_WIDE __attribute__((target("arch=x86-64-v4")))
bool haveWideVectors() { return __builtin_cpu_supports("x86-64-v4"); }
#else
#define KV_CLONES
#define KV_WIDE
bool haveWideVectors() { return false; }
#endif
KV_CLONES void runGroup1(const GroupArgs& g) { runGroup<8, 1>(g); }
KV_CLONES void runGroup2(const GroupArgs& g) { runGroup<8, 2>(g); }
KV_CLONES void runGroup3(const GroupArgs& g) { runGroup<8, 3>(g); }
KV_WIDE void runWideGroup1(const GroupArgs& g) { runGroup<16, 1>(g); }
KV_WIDE void runWideGroup2(const GroupArgs& g) { runGroup<16, 2>(g); }
KV_WIDE void runWideGroup3(const GroupArgs& g) { runGroup<16, 3>(g); }
KV_WIDE void runWideGroup4(const GroupArgs& g) { runGroup<16, 4>(g); }
#undef KV_CLONES
#undef KV_WIDE

// Subnormal numbers are flushed to zero while the bands run: a state decaying through them
// after the music stops would otherwise slow every operation on it many times over.
class FlushSubnormals {
  public:
#if defined(__SSE__)
    FlushSubnormals() : saved_(_mm_getcsr()) {
        _mm_setcsr(saved_ | kFlushToZero | kDenormalsAreZero);
    }
    ~FlushSubnormals() { _mm_setcsr(saved_); }

  private:
    static constexpr unsigned kFlushToZero = 0x8000, kDenormalsAreZero = 0x0040;
    unsigned saved_;
#endif
};

}  // namespace

GraphicEqualiser::GraphicEqualiser(double sampleRate, bool widest)
    : sampleRate_(sampleRate), wide_(widest && haveWideVectors()) {}

void GraphicEqualiser::setGains(const audiolaws::EqGains& gains) {
    // The pipeline's state goes back to its bands, in the biquads' terms; the new pipeline
    // takes it from them in its own bands' terms.
    for (int p = 0; p < activeCount_; ++p) {
        const int band = active_[p];
        for (int c = 0; c < 2; ++c)
            bands_[band].toBiquadState(ic1_[2 * p + c], ic2_[2 * p + c], scaleAt_[p],
                                       z1ByBand_[2 * band + c], z2ByBand_[2 * band + c]);
    }
    activeCount_ = 0;
    for (int i = 0; i < audiolaws::kEqBands; ++i) {
        const bool changed = gains[i] != gains_[i];
        gains_[i] = gains[i];
        if (changed) {
            const double f = bandFrequency(i);
            coeffs_[i] = i == 0 ? BiquadCoefficients::lowShelf(sampleRate_, f, gains[i])
                         : i == audiolaws::kEqBands - 1
                             ? BiquadCoefficients::highShelf(sampleRate_, f, gains[i])
                             : BiquadCoefficients::peaking(sampleRate_, f, kPeakQ, gains[i]);
            bands_[i] = StateVariableBand::fromBiquad(coeffs_[i]);
        }
        if (std::fabs(gains[i]) >= 1e-4) {
            active_[activeCount_++] = i;
        } else if (changed) {
            z1ByBand_[2 * i] = z1ByBand_[2 * i + 1] = 0;
            z2ByBand_[2 * i] = z2ByBand_[2 * i + 1] = 0;
        }
    }
    // Padded to whole vectors: four bands each, eight in the wide ones.
    const int perVector = wide_ ? 8 : 4;
    pipeBands_ = (activeCount_ + perVector - 1) / perVector * perVector;
    double scale = 1;
    for (int p = 0; p < pipeBands_; ++p) {
        // The padding bands pass their input through exactly.
        const bool real = p < activeCount_;
        const StateVariableBand s = real ? bands_[active_[p]] : StateVariableBand{};
        if (real) scaleAt_[p] = scale *= s.gain;
        for (int c = 0; c < 2; ++c) {
            const int lane = 2 * p + c;
            a2_[lane] = float(s.a2);
            damp_[lane] = float(s.damp);
            twoG_[lane] = float(s.twoG);
            c1_[lane] = float(s.c1);
            c2_[lane] = float(s.c2);
            double ic1 = 0, ic2 = 0;
            if (real)
                s.fromBiquadState(z1ByBand_[2 * active_[p] + c], z2ByBand_[2 * active_[p] + c],
                                  scaleAt_[p], ic1, ic2);
            ic1_[lane] = float(ic1);
            ic2_[lane] = float(ic2);
        }
    }
    outGain_ = float(scale);
}

void GraphicEqualiser::reset() {
    z1ByBand_.fill(0);
    z2ByBand_.fill(0);
    ic1_.fill(0);
    ic2_.fill(0);
}

void GraphicEqualiser::process(float* stereo, int frames) {
    if (activeCount_ == 0 || frames <= 0) return;
    const FlushSubnormals flush;
    runPipeline(stereo, frames);
}

void GraphicEqualiser::runPipeline(float* stereo, int frames) {
    const auto groupAt = [&](int lane, bool last) {
        return GroupArgs{a2_.data() + lane,      damp_.data() + lane,
                         twoG_.data() + lane,    c1_.data() + lane,
                         c2_.data() + lane,      ic1_.data() + lane,
                         ic2_.data() + lane,     stereo,
                         last ? outGain_ : 1.0f, frames};
    };
    if (wide_) {
        const int hexes = pipeBands_ / 8;
        for (int h = 0; h < hexes; h += 4) {
            const GroupArgs g = groupAt(16 * h, h + 4 >= hexes);
            switch (std::min(4, hexes - h)) {
                case 1:
                    runWideGroup1(g);
                    break;
                case 2:
                    runWideGroup2(g);
                    break;
                case 3:
                    runWideGroup3(g);
                    break;
                default:
                    runWideGroup4(g);
                    break;
            }
        }
        return;
    }
    const int octs = pipeBands_ / 4;
    for (int o = 0; o < octs; o += 3) {
        const GroupArgs g = groupAt(8 * o, o + 3 >= octs);
        switch (std::min(3, octs - o)) {
            case 1:
                runGroup1(g);
                break;
            case 2:
                runGroup2(g);
                break;
            default:
                runGroup3(g);
                break;
        }
    }
}

double GraphicEqualiser::responseDb(double freq) const {
    double db = 0;
    for (int k = 0; k < activeCount_; ++k) db += coeffs_[active_[k]].responseDb(sampleRate_, freq);
    return db;
}
