#include "platform/audio/GraphicEqualiser.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

GraphicEqualiser::GraphicEqualiser(double sampleRate) : sampleRate_(sampleRate) {}

double GraphicEqualiser::bandFrequency(int band) {
    // 25 Hz to 20 kHz in 31 equal steps on a log scale (about a third of an octave each).
    return 25.0 * std::pow(800.0, band / 31.0);
}

namespace {

// Four doubles: two bands, left and right.
typedef double Quad __attribute__((vector_size(32), may_alias));
#define KV_CQUAD(p) (*reinterpret_cast<const Quad*>(p))

struct GroupArgs {
    const double *b0, *b1, *b2, *a1, *a2;  // the group's lanes
    double *z1, *z2;
    double* buf;  // interleaved stereo, in place
    int frames;
};

// One group of G pairs of bands over the chunk: band k of the group filters sample n - k at
// step n. Where the group fills and drains (the first and last 2G - 1 steps) the bands that
// have a sample run one by one; in between all run at once, with the state in registers and
// each pair's inputs taken from the outputs of the two bands before it at the last step.
// The recursion is written so that its chain through a step is two multiply-adds.
template <int G>
__attribute__((always_inline)) inline void runGroup(const GroupArgs& g) {
    constexpr int kBands = 2 * G, kDelay = kBands - 1;
    alignas(32) double z1[4 * G], z2[4 * G], y[4 * G] = {};
    std::memcpy(z1, g.z1, sizeof z1);
    std::memcpy(z2, g.z2, sizeof z2);
    double* buf = g.buf;
    const int frames = g.frames, steps = frames + kDelay;

    const auto oneByOne = [&](int n) {
        const int lo = std::max(0, n - frames + 1), hi = std::min(kBands - 1, n);
        for (int j = 2 * hi + 1; j >= 2 * lo;
             --j) {  // each band reads before the one before writes
            const double x = j < 2 ? buf[2 * n + j] : y[j - 2];
            const double t = g.b1[j] * x + z2[j];
            const double out = g.b0[j] * x + z1[j];
            z1[j] = t - g.a1[j] * out;
            z2[j] = g.b2[j] * x - g.a2[j] * out;
            y[j] = out;
        }
        if (hi == kBands - 1) {
            buf[2 * (n - kDelay)] = y[4 * G - 2];
            buf[2 * (n - kDelay) + 1] = y[4 * G - 1];
        }
    };

    int n = 0;
    for (; n < std::min(kDelay, steps); ++n) oneByOne(n);
    if (frames - 1 >= kDelay) {
        Quad Z1[G], Z2[G], Y[G];
        for (int m = 0; m < G; ++m) {
            Z1[m] = KV_CQUAD(z1 + 4 * m);
            Z2[m] = KV_CQUAD(z2 + 4 * m);
            Y[m] = KV_CQUAD(y + 4 * m);
        }
        for (; n <= frames - 1; ++n) {
            Quad carry = {0, 0, buf[2 * n], buf[2 * n + 1]};
#pragma GCC unroll 4
            for (int m = 0; m < G; ++m) {
                const Quad x = __builtin_shufflevector(carry, Y[m], 2, 3, 4, 5);
                carry = Y[m];
                const Quad t = KV_CQUAD(g.b1 + 4 * m) * x + Z2[m];
                const Quad out = KV_CQUAD(g.b0 + 4 * m) * x + Z1[m];
                Z1[m] = t - KV_CQUAD(g.a1 + 4 * m) * out;
                Z2[m] = KV_CQUAD(g.b2 + 4 * m) * x - KV_CQUAD(g.a2 + 4 * m) * out;
                Y[m] = out;
            }
            buf[2 * (n - kDelay)] = Y[G - 1][2];
            buf[2 * (n - kDelay) + 1] = Y[G - 1][3];
        }
        for (int m = 0; m < G; ++m) {
            std::memcpy(z1 + 4 * m, &Z1[m], sizeof(Quad));
            std::memcpy(z2 + 4 * m, &Z2[m], sizeof(Quad));
            std::memcpy(y + 4 * m, &Y[m], sizeof(Quad));
        }
    }
    for (n = std::max(n, kDelay); n < steps; ++n) oneByOne(n);
    std::memcpy(g.z1, z1, sizeof z1);
    std::memcpy(g.z2, z2, sizeof z2);
}

// Built for the processor at hand where it has wider vectors and multiply-add.
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__)
#define KV_CLONES __attribute__((target_clones("arch=x86-64-v3", "default")))
#else
#define KV_CLONES
#endif
KV_CLONES void runGroup1(const GroupArgs& g) { runGroup<1>(g); }
KV_CLONES void runGroup2(const GroupArgs& g) { runGroup<2>(g); }
KV_CLONES void runGroup3(const GroupArgs& g) { runGroup<3>(g); }
#undef KV_CLONES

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

#undef KV_CQUAD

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
    pipeBands_ = activeCount_ + (activeCount_ & 1);
    for (int p = 0; p < pipeBands_; ++p) {
        // An odd count is padded with a band that passes its input through exactly.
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
    const int quads = pipeBands_ / 2;
    for (int at = 0; at < frames; at += kChunk) {
        const int n = std::min(kChunk, frames - at);
        float* chunk = stereo + 2 * std::size_t(at);
        toDouble(chunk, buf_.data(), 2 * n);
        for (int q = 0; q < quads; q += 3) {
            const int j = 4 * q;
            const GroupArgs g{b0_.data() + j, b1_.data() + j, b2_.data() + j,
                              a1_.data() + j, a2_.data() + j, z1_.data() + j,
                              z2_.data() + j, buf_.data(),    n};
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
        toFloat(buf_.data(), chunk, 2 * n);
    }
}

double GraphicEqualiser::responseDb(double freq) const {
    double db = 0;
    for (int k = 0; k < activeCount_; ++k) db += coeffs_[active_[k]].responseDb(sampleRate_, freq);
    return db;
}
