#include <gtest/gtest.h>

#include <vector>

#include "platform/audio/NearUnityRate.h"

namespace {

constexpr int kNearUnityChunk = 64;

// Pulls `available` frames of a ramp, then nothing (an empty ring after a seek).
struct NearUnityRampSource {
    int available = 0;
    int pulled = 0;
    int operator()(float* dst, int n) {
        const int got = std::min(n, available - pulled);
        for (int k = 0; k < got; ++k) dst[k * 2] = dst[k * 2 + 1] = float(pulled + k);
        pulled += got;
        return got;
    }
};

// The resampler takes its pull as a callable passed by value, the way the player passes it.
int playFrom(NearUnityRate& rate, std::vector<float>& out, int frames, NearUnityRampSource& src) {
    return rate.process(out.data(), frames, [&src](float* dst, int n) { return src(dst, n); });
}

}  // namespace

TEST(NearUnityRateTest, NothingIsHeldBeforeTheFirstFramesArrive) {
    NearUnityRate rate(kNearUnityChunk);
    rate.setRate(1.0000152);
    std::vector<float> out(256 * 2);
    NearUnityRampSource empty;
    EXPECT_EQ(playFrom(rate, out, 256, empty), 0);
    EXPECT_EQ(rate.heldFrames(), 0.0);

    NearUnityRampSource some{1000};
    const int played = playFrom(rate, out, 100, some);
    EXPECT_EQ(played, 100);
    EXPECT_GT(rate.heldFrames(), 0.0);
    EXPECT_NEAR(some.pulled - rate.heldFrames(), 100 * 1.0000152, 1.0);

    rate.reset();
    NearUnityRampSource dry;
    EXPECT_EQ(playFrom(rate, out, 256, dry), 0);
    EXPECT_EQ(rate.heldFrames(), 0.0);  // was the unsigned wrap of "no frames minus one"
}

TEST(NearUnityRateTest, EveryFrameSitsWhereTheRateStepsItToTheSample) {
    // On a ramp the cubic gives back its position exactly (frame value plus fraction, in
    // float), so the output shows the position of each frame: it must follow the plain
    // step of the rate (add the rate, carry the whole frames) sample for sample, over enough
    // frames for the fraction to wrap many times and to step none or two now and then.
    const double rates[] = {1.0000152, 1.0002, 0.9998, 1.0000001, 0.99999};
    for (double r : rates) {
        NearUnityRate rate(1024);
        rate.setRate(r);
        NearUnityRampSource ramp{400000};
        std::vector<float> out(1024 * 2);
        std::size_t index = 0;
        double frac = 0;
        float base = -1;
        for (int block = 0; block < 300; ++block) {
            ASSERT_EQ(playFrom(rate, out, 1024, ramp), 1024);
            for (int k = 0; k < 1024; ++k) {
                if (base < 0) base = out[0];
                const float expected = float(base + float(index)) + float(frac);
                ASSERT_EQ(out[2 * k], expected) << "rate " << r << ", frame " << block * 1024 + k;
                ASSERT_EQ(out[2 * k + 1], expected);
                frac += r;
                const auto whole = static_cast<std::size_t>(frac);
                index += whole;
                frac -= double(whole);
            }
        }
    }
}
