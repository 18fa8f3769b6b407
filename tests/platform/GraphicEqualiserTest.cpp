// The equaliser's pipelined filter bank (state variable filters in single precision) against
// the plain cascade of its band filters in double, one sample at a time: the same output
// within float rounding, for any block size, an odd or even number of active bands, both
// vector widths, and gain changes between blocks that keep the filters' state; the tones'
// gains across the band; the noise and distortion the single precision adds; and the decay
// into silence without subnormal numbers.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#if defined(__SSE__)
#include <xmmintrin.h>
#endif

#include "platform/audio/AudioLaws.h"
#include "platform/audio/Biquad.h"
#include "platform/audio/GraphicEqualiser.h"

namespace {

// The cascade as the bands define it: each active band in turn, in double, on each channel.
class ReferenceCascade {
  public:
    void setGains(const audiolaws::EqGains& gains) {
        for (int i = 0; i < audiolaws::kEqBands; ++i) {
            const bool changed = gains[i] != gains_[i];
            gains_[i] = gains[i];
            const double f = GraphicEqualiser::bandFrequency(i);
            if (changed) {
                const BiquadCoefficients c =
                    i == 0 ? BiquadCoefficients::lowShelf(48000, f, gains[i])
                    : i == audiolaws::kEqBands - 1
                        ? BiquadCoefficients::highShelf(48000, f, gains[i])
                        : BiquadCoefficients::peaking(48000, f, GraphicEqualiser::kPeakQ, gains[i]);
                for (auto& ch : filters_) ch[i].setCoefficients(c);
                if (std::fabs(gains[i]) < 1e-4)
                    for (auto& ch : filters_) ch[i].reset();
            }
        }
    }
    double process(double x, int channel) {
        for (int i = 0; i < audiolaws::kEqBands; ++i)
            if (std::fabs(gains_[i]) >= 1e-4) x = filters_[channel][i].process(x);
        return x;
    }
    void process(float* stereo, int frames) {
        for (int n = 0; n < frames; ++n)
            for (int c = 0; c < 2; ++c)
                stereo[2 * n + c] = static_cast<float>(process(stereo[2 * n + c], c));
    }

  private:
    audiolaws::EqGains gains_{};
    std::array<std::array<Biquad, audiolaws::kEqBands>, 2> filters_{};
};

std::vector<float> noise(int frames) {
    std::vector<float> v(std::size_t(frames) * 2);
    std::uint32_t s = 12345;
    for (float& x : v) {
        s = s * 1664525u + 1013904223u;
        x = (float(s >> 8) / float(1 << 24) - 0.5f) * 0.8f;
    }
    return v;
}

}  // namespace

TEST(GraphicEqualiser, PipelineMatchesThePlainCascade) {
    audiolaws::EqGains one{}, three{}, some{};
    one[7] = 6;
    three[0] = 4;
    three[15] = -9;
    three[31] = 3;
    for (int i = 0; i < audiolaws::kEqBands; i += 3) some[i] = (i % 2 ? 5.0 : -4.0);
    const audiolaws::EqGains all = audiolaws::eqCurve(400, 300, -200, true);
    struct Setting {
        const char* name;
        audiolaws::EqGains gains;
    };
    const Setting settings[] = {{"one band", one},
                                {"three bands", three},
                                {"every third band", some},
                                {"the deck curve", all}};
    const int blockSizes[] = {1, 2, 5, 31, 32, 33, 64, 1024};

    for (const Setting& s : settings) {
        for (int block : blockSizes)
            for (bool widest : {true, false}) {
                GraphicEqualiser eq(48000, widest);
                ReferenceCascade ref;
                eq.setGains(s.gains);
                ref.setGains(s.gains);
                auto a = noise(4096), b = a;
                for (int at = 0; at < 4096; at += block) {
                    const int n = std::min(block, 4096 - at);
                    eq.process(a.data() + 2 * at, n);
                    ref.process(b.data() + 2 * at, n);
                    if (at == 2048) {  // a change mid-stream keeps the filters' state
                        eq.setGains(all);
                        ref.setGains(all);
                    }
                }
                double worst = 0;
                for (std::size_t i = 0; i < a.size(); ++i)
                    worst = std::max(worst, double(std::fabs(a[i] - b[i])));
                EXPECT_LT(worst, 2e-6) << s.name << ", blocks of " << block
                                       << (widest ? ", widest vectors" : ", eight-wide vectors");
            }
    }
}

TEST(GraphicEqualiser, FlatPassesThroughAndResetClearsTheState) {
    GraphicEqualiser eq;
    auto a = noise(256);
    const auto original = a;
    eq.process(a.data(), 256);
    EXPECT_EQ(a, original);  // flat: untouched

    audiolaws::EqGains g{};
    g[3] = 12;
    eq.setGains(g);
    eq.process(a.data(), 256);
    eq.reset();
    std::vector<float> silence(512, 0.0f);
    eq.process(silence.data(), 256);
    for (float x : silence) ASSERT_EQ(x, 0.0f);
}

TEST(GraphicEqualiser, TonesComeOutAtTheCurvesGain) {
    // The deck's curve measured on steady tones: what the filters do is what their design
    // says, at the bottom, middle and top of the range.
    const audiolaws::EqGains curve = audiolaws::eqCurve(400, 300, -200, true);
    const double tones[] = {20, 30, 50, 440, 1000, 5000, 12000, 20000};
    for (double f : tones) {
        GraphicEqualiser eq;
        eq.setGains(curve);
        constexpr int kFrames = 48000;  // a second: the first half settles, the second is measured
        std::vector<float> v(std::size_t(kFrames) * 2);
        for (int n = 0; n < kFrames; ++n)
            v[2 * n] = v[2 * n + 1] = 0.25f * float(std::sin(2 * M_PI * f * n / 48000.0));
        const auto rms = [&](const std::vector<float>& s, int c) {
            double sum = 0;
            for (int n = kFrames / 2; n < kFrames; ++n) sum += double(s[2 * n + c]) * s[2 * n + c];
            return std::sqrt(sum / (kFrames / 2));
        };
        const double in = rms(v, 0);
        for (int at = 0; at < kFrames; at += 500) eq.process(v.data() + 2 * at, 500);
        for (int c = 0; c < 2; ++c)
            EXPECT_NEAR(20 * std::log10(rms(v, c) / in), eq.responseDb(f), 0.01)
                << f << " Hz, channel " << c;
    }
}

namespace {

std::vector<float> tone(double freq, double amplitude, int frames) {
    std::vector<float> v(std::size_t(frames) * 2);
    for (int n = 0; n < frames; ++n)
        v[2 * n] = v[2 * n + 1] = float(amplitude * std::sin(2 * M_PI * freq * n / 48000.0));
    return v;
}

}  // namespace

// Runs `v` through `eq` in the audio thread's blocks of 512 frames.
void inBlocks(GraphicEqualiser& eq, std::vector<float>& v) {
    for (std::size_t at = 0; at < v.size(); at += 2 * 512)
        eq.process(v.data() + at, int(std::min<std::size_t>(512, (v.size() - at) / 2)));
}

// The level, relative to full scale, of what is left of one channel of `v` (its second half,
// after the filters settle) once the best-fitting tone at `freq` is taken out: the noise and
// distortion beside the tone, whatever gain and phase the tone came out with.
double beyondTheToneDb(const std::vector<float>& v, int channel, double freq) {
    const int frames = int(v.size() / 2), from = frames / 2;
    double ss = 0, cc = 0, sc = 0, ys = 0, yc = 0;
    for (int n = from; n < frames; ++n) {
        const double w = 2 * M_PI * freq * n / 48000.0, sn = std::sin(w), cs = std::cos(w);
        const double y = v[2 * std::size_t(n) + channel];
        ss += sn * sn;
        cc += cs * cs;
        sc += sn * cs;
        ys += y * sn;
        yc += y * cs;
    }
    const double det = ss * cc - sc * sc;
    const double a = (ys * cc - yc * sc) / det, b = (yc * ss - ys * sc) / det;
    double sum = 0;
    for (int n = from; n < frames; ++n) {
        const double w = 2 * M_PI * freq * n / 48000.0;
        const double r = v[2 * std::size_t(n) + channel] - a * std::sin(w) - b * std::cos(w);
        sum += r * r;
    }
    return 10 * std::log10(sum / (frames - from) + 1e-300);
}

TEST(GraphicEqualiser, SinglePrecisionAddsNoAudibleNoise) {
    // The hard case of single precision is a bass boost on a low tone: what is left beside
    // the tone (its noise and distortion) stays below -110 dB of full scale, for a loud and
    // a quiet tone, on both vector widths.
    audiolaws::EqGains bass{};
    for (int i = 0; i < 5; ++i) bass[i] = 12;
    const audiolaws::EqGains curve = audiolaws::eqCurve(400, 300, -200, true);
    struct Case {
        const char* name;
        audiolaws::EqGains gains;
        double amplitude;
    };
    const Case tones[] = {{"a 30 Hz tone under a bass boost", bass, 0.125},
                          {"a quiet 30 Hz tone under a bass boost", bass, 1e-4},
                          {"a 30 Hz tone through the deck curve", curve, 0.25}};
    for (bool widest : {true, false})
        for (const Case& c : tones) {
            GraphicEqualiser eq(48000, widest);
            eq.setGains(c.gains);
            // Four seconds: the boosted low bands ring for a while after the tone starts
            // (their poles' Q is the band's times its gain), and the last two are measured.
            std::vector<float> v = tone(30, c.amplitude, 4 * 48000);
            // The tone's own float rounding, before the equaliser, is no part of its noise.
            const double inputDb = beyondTheToneDb(v, 0, 30);
            inBlocks(eq, v);
            for (int ch = 0; ch < 2; ++ch) {
                EXPECT_LT(beyondTheToneDb(v, ch, 30), std::max(-110.0, inputDb + 6))
                    << c.name << (widest ? ", widest vectors" : ", eight-wide vectors");
            }
        }

    // Noise through the deck curve beside the exact cascade in double (the input's float
    // samples taken as exact): the difference, relative to full scale.
    GraphicEqualiser eq;
    ReferenceCascade ref;
    eq.setGains(curve);
    ref.setGains(curve);
    const std::vector<float> input = noise(96000);
    std::vector<float> out = input;
    inBlocks(eq, out);
    double sum = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double d = out[i] - ref.process(input[i], int(i % 2));
        sum += d * d;
    }
    EXPECT_LT(10 * std::log10(sum / double(out.size())), -110);
}

#if defined(__SSE__)
TEST(GraphicEqualiser, DecaysIntoSilenceWithoutSubnormals) {
    // After the music stops, the filters ring down to nothing: no number on the way so
    // small that the processor takes the slow path for it, and the caller's own arithmetic
    // keeps its usual mode.
    audiolaws::EqGains g = audiolaws::eqCurve(400, 300, -200, true);
    for (int i = 0; i < 4; ++i) g[i] = 12;
    GraphicEqualiser eq;
    eq.setGains(g);
    // The thread's own mode keeps subnormal numbers (a library loaded into the process may
    // have turned on flushing them for its threads).
    const unsigned saved = _mm_getcsr();
    const unsigned keeping = saved & ~0x8040u;
    _mm_setcsr(keeping);
    std::vector<float> block = tone(30, 0.5, 512);
    eq.process(block.data(), 512);
    float lastPeak = 1;
    for (int b = 0; b < 20 * 48000 / 512; ++b) {
        std::fill(block.begin(), block.end(), 0.0f);
        eq.process(block.data(), 512);
        lastPeak = 0;
        for (float x : block) {
            ASSERT_NE(std::fpclassify(x), FP_SUBNORMAL) << "block " << b;
            lastPeak = std::max(lastPeak, std::fabs(x));
        }
    }
    const unsigned after = _mm_getcsr();
    _mm_setcsr(saved);
    EXPECT_LT(lastPeak, 1e-7f);  // below -140 dB
    EXPECT_EQ(after, keeping);
}
#endif
