#include "platform/audio/GraphicEqualiser.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>
#include <utility>

double GraphicEqualiser::bandFrequency(int band) {
    // 25 Hz to 20 kHz in 31 equal steps on a log scale (about a third of an octave each).
    return 25.0 * std::pow(800.0, band / 31.0);
}

namespace {

// Four doubles: two bands, left and right; eight: four bands.
typedef double Quad __attribute__((vector_size(32), may_alias));
typedef double Oct __attribute__((vector_size(64), may_alias));
typedef long long Quad64 __attribute__((vector_size(32)));
typedef long long Oct64 __attribute__((vector_size(64)));

template <int W>
struct Lanes;
template <>
struct Lanes<4> {
    using V = Quad;
    using Mask = Quad64;
};
template <>
struct Lanes<8> {
    using V = Oct;
    using Mask = Oct64;
};

struct GroupArgs {
    const double *b0, *b1, *b2, *a1, *a2;  // the group's lanes
    double *z1, *z2;
    double* buf;  // interleaved stereo, in place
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

// One group of G vectors of W lanes (W / 2 bands, left and right) over the chunk: band k of
// the group filters sample n - k at step n, so the group's bands work side by side, the
// state in registers, each vector's inputs taken from the outputs of the bands before it at
// the last step. Where the group fills and drains (the first and last kBands - 1 steps) the
// bands without a sample keep their state: the same step with those lanes masked. The
// recursion is written so that its chain through a step is two multiply-adds.
template <int W, int G>
__attribute__((always_inline)) inline void runGroup(const GroupArgs& g) {
    using V = typename Lanes<W>::V;
    using Mask = typename Lanes<W>::Mask;
    constexpr int kBands = W / 2 * G, kDelay = kBands - 1;
    double* buf = g.buf;
    const int frames = g.frames, steps = frames + kDelay;
    V Z1[G], Z2[G], Y[G];
    Mask band[G];  // each lane's band in the group
    for (int m = 0; m < G; ++m) {
        std::memcpy(&Z1[m], g.z1 + W * m, sizeof(V));
        std::memcpy(&Z2[m], g.z2 + W * m, sizeof(V));
        Y[m] = V{};
        for (int l = 0; l < W; ++l) band[m][l] = W / 2 * m + l / 2;
    }
    const auto step = [&](int n, auto masked) __attribute__((always_inline)) {
        V carry{};
        if (n < frames) {
            carry[W - 2] = buf[2 * n];
            carry[W - 1] = buf[2 * n + 1];
        }
        const long long lo = n - frames + 1, hi = n;
#pragma GCC unroll 4
        for (int m = 0; m < G; ++m) {
            V x;
            shiftIn<V, W>(carry, Y[m], x, std::make_integer_sequence<int, W>{});
            carry = Y[m];
            const V t = *reinterpret_cast<const V*>(g.b1 + W * m) * x + Z2[m];
            const V out = *reinterpret_cast<const V*>(g.b0 + W * m) * x + Z1[m];
            const V z1 = t - *reinterpret_cast<const V*>(g.a1 + W * m) * out;
            const V z2 = *reinterpret_cast<const V*>(g.b2 + W * m) * x -
                         *reinterpret_cast<const V*>(g.a2 + W * m) * out;
            if constexpr (decltype(masked)::value) {
                const Mask on = (band[m] >= lo) & (band[m] <= hi);
                Z1[m] = on ? z1 : Z1[m];
                Z2[m] = on ? z2 : Z2[m];
                Y[m] = on ? out : Y[m];
            } else {
                Z1[m] = z1;
                Z2[m] = z2;
                Y[m] = out;
            }
        }
        if (n >= kDelay) {
            buf[2 * (n - kDelay)] = Y[G - 1][W - 2];
            buf[2 * (n - kDelay) + 1] = Y[G - 1][W - 1];
        }
    };
    using Masked = std::true_type;
    using Whole = std::false_type;
    int n = 0;
    for (; n < std::min(kDelay, steps); ++n) step(n, Masked{});
    for (; n < frames; ++n) step(n, Whole{});
    for (; n < steps; ++n) step(n, Masked{});
    for (int m = 0; m < G; ++m) {
        std::memcpy(g.z1 + W * m, &Z1[m], sizeof(V));
        std::memcpy(g.z2 + W * m, &Z2[m], sizeof(V));
    }
}

// Built for the processor at hand where it has wider vectors and multiply-add; the groups of
// eight-lane vectors only where it has them (they are the quicker there, and only there).
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__)
#define KV_CLONES __attribute__((target_clones("arch=x86-64-v3", "default")))
#define KV_WIDE __attribute__((target("arch=x86-64-v4")))
bool haveWideVectors() { return __builtin_cpu_supports("x86-64-v4"); }
#else
#define KV_CLONES
#define KV_WIDE
bool haveWideVectors() { return false; }
#endif
KV_CLONES void runGroup1(const GroupArgs& g) { runGroup<4, 1>(g); }
KV_CLONES void runGroup2(const GroupArgs& g) { runGroup<4, 2>(g); }
KV_CLONES void runGroup3(const GroupArgs& g) { runGroup<4, 3>(g); }
KV_WIDE void runWideGroup1(const GroupArgs& g) { runGroup<8, 1>(g); }
KV_WIDE void runWideGroup2(const GroupArgs& g) { runGroup<8, 2>(g); }
KV_WIDE void runWideGroup3(const GroupArgs& g) { runGroup<8, 3>(g); }
KV_WIDE void runWideGroup4(const GroupArgs& g) { runGroup<8, 4>(g); }
#undef KV_CLONES
#undef KV_WIDE

// The chunk into double and back, four samples at a time.
typedef float Float4 __attribute__((vector_size(16)));
void toDouble(const float* in, double* out, int count) {
    int i = 0;
    for (; i + 4 <= count; i += 4) {
        Float4 f;
        std::memcpy(&f, in + i, sizeof f);
        const Quad d = __builtin_convertvector(f, Quad);
        std::memcpy(out + i, &d, sizeof d);
    }
    for (; i < count; ++i) out[i] = in[i];
}
void toFloat(const double* in, float* out, int count) {
    int i = 0;
    for (; i + 4 <= count; i += 4) {
        Quad d;
        std::memcpy(&d, in + i, sizeof d);
        const Float4 f = __builtin_convertvector(d, Float4);
        std::memcpy(out + i, &f, sizeof f);
    }
    for (; i < count; ++i) out[i] = static_cast<float>(in[i]);
}

}  // namespace

GraphicEqualiser::GraphicEqualiser(double sampleRate)
    : sampleRate_(sampleRate), wide_(haveWideVectors()) {}

void GraphicEqualiser::setGains(const audiolaws::EqGains& gains) {
    // The pipeline's state goes back to its bands; the new pipeline takes it from them.
    for (int p = 0; p < activeCount_; ++p) {
        const int band = active_[p];
        for (int c = 0; c < 2; ++c) {
            z1ByBand_[2 * band + c] = z1_[2 * p + c];
            z2ByBand_[2 * band + c] = z2_[2 * p + c];
        }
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
        }
        if (std::fabs(gains[i]) >= 1e-4) {
            active_[activeCount_++] = i;
        } else if (changed) {
            z1ByBand_[2 * i] = z1ByBand_[2 * i + 1] = 0;
            z2ByBand_[2 * i] = z2ByBand_[2 * i + 1] = 0;
        }
    }
    // Padded to whole vectors: two bands each, four in the wide ones.
    const int perVector = wide_ ? 4 : 2;
    pipeBands_ = (activeCount_ + perVector - 1) / perVector * perVector;
    for (int p = 0; p < pipeBands_; ++p) {
        // The padding bands pass their input through exactly.
        const BiquadCoefficients c = p < activeCount_ ? coeffs_[active_[p]] : BiquadCoefficients{};
        for (int lane = 2 * p; lane < 2 * p + 2; ++lane) {
            b0_[lane] = c.b0;
            b1_[lane] = c.b1;
            b2_[lane] = c.b2;
            a1_[lane] = c.a1;
            a2_[lane] = c.a2;
            const bool real = p < activeCount_;
            z1_[lane] = real ? z1ByBand_[2 * active_[p] + lane - 2 * p] : 0;
            z2_[lane] = real ? z2ByBand_[2 * active_[p] + lane - 2 * p] : 0;
        }
    }
}

void GraphicEqualiser::reset() {
    z1ByBand_.fill(0);
    z2ByBand_.fill(0);
    z1_.fill(0);
    z2_.fill(0);
}

void GraphicEqualiser::process(float* stereo, int frames) {
    if (activeCount_ == 0) return;
    for (int at = 0; at < frames; at += kChunk) {
        const int n = std::min(kChunk, frames - at);
        float* chunk = stereo + 2 * std::size_t(at);
        toDouble(chunk, buf_.data(), 2 * n);
        runPipeline(n);
        toFloat(buf_.data(), chunk, 2 * n);
    }
}

void GraphicEqualiser::runPipeline(int frames) {
    const auto groupAt = [&](int lane) {
        return GroupArgs{b0_.data() + lane, b1_.data() + lane, b2_.data() + lane,
                         a1_.data() + lane, a2_.data() + lane, z1_.data() + lane,
                         z2_.data() + lane, buf_.data(),       frames};
    };
    if (wide_) {
        const int octs = pipeBands_ / 4;
        for (int o = 0; o < octs; o += 4) {
            const GroupArgs g = groupAt(8 * o);
            switch (std::min(4, octs - o)) {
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
    const int quads = pipeBands_ / 2;
    for (int q = 0; q < quads; q += 3) {
        const GroupArgs g = groupAt(4 * q);
        switch (std::min(3, quads - q)) {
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
