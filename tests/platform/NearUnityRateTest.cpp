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
