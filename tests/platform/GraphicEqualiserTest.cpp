// The equaliser's pipelined filter bank against the plain cascade of its band filters, one
// sample at a time: the same output within float rounding, for any block size, an odd or
// even number of active bands, and gain changes between blocks that keep the filters' state.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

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
    void process(float* stereo, int frames) {
        for (int n = 0; n < frames; ++n)
            for (int c = 0; c < 2; ++c) {
                double x = stereo[2 * n + c];
                for (int i = 0; i < audiolaws::kEqBands; ++i)
                    if (std::fabs(gains_[i]) >= 1e-4) x = filters_[c][i].process(x);
                stereo[2 * n + c] = static_cast<float>(x);
            }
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
        for (int block : blockSizes) {
            GraphicEqualiser eq;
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
            EXPECT_LT(worst, 2e-6) << s.name << ", blocks of " << block;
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
    const double tones[] = {50, 440, 1000, 5000, 12000};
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
