#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include "platform/audio/AudioLaws.h"

using namespace audiolaws;

TEST(AudioLawsTest, VolumeIsTheSquareAndLiftedUnderPitchLock) {
    EXPECT_FLOAT_EQ(volumeGain(255, false), 1.0f);
    EXPECT_NEAR(volumeGain(255, true), 1.1f, 1e-6);
    EXPECT_NEAR(volumeGain(128, false), 0.252f, 5e-4);
    EXPECT_FLOAT_EQ(volumeGain(0, false), 0.0f);
    EXPECT_NEAR(volumeGain(200, true), 0.677f, 5e-4);  // 0.615 x 1.1
    EXPECT_GT(volumeGain(300, false), 1.0f);           // nothing limits it above
}

TEST(AudioLawsTest, BalanceIsTheSignedSquare) {
    EXPECT_FLOAT_EQ(balancePan(64), 0.25f);
    EXPECT_FLOAT_EQ(balancePan(-128), -1.0f);
    EXPECT_FLOAT_EQ(balancePan(0), 0.0f);
    EXPECT_FLOAT_EQ(balancePan(-64), -0.25f);
    EXPECT_GT(balancePan(200), 1.0f);  // not clamped
}

// What each channel plays under the volume and pan laws, as the file player applies them.
double channelGain(const SideMix& mix, bool left) {
    const float pan = balancePan(mix.balance);
    const float side = left ? (pan > 0 ? 1 - pan : 1) : (pan < 0 ? 1 + pan : 1);
    return volumeGain(double(mix.volume), false) * side;
}

// The deck on air in the headphones on a shared output: the program level on the right, the
// cue level on the left, whichever is the louder; the right (the air) as a whole volume
// plays it.
TEST(AudioLawsTest, SideLevelsPlayEachSideAtItsOwnLevel) {
    const std::pair<std::int64_t, std::int64_t> cases[] = {
        {108, 217}, {217, 108}, {217, 217}, {0, 200}, {200, 0}, {150, 151}, {255, 40}, {40, 255},
    };
    for (const auto& [left, right] : cases) {
        SCOPED_TRACE(std::to_string(left) + " left, " + std::to_string(right) + " right");
        const SideMix mix = sideLevels(left, right);
        const auto db = [](double gain, std::int64_t level) {
            return 20 * std::log10(gain / volumeGain(double(level), false));
        };
        if (right > 0) {
            EXPECT_NEAR(db(channelGain(mix, false), right), 0, right >= 100 ? 0.05 : 0.5);
        } else {
            EXPECT_EQ(channelGain(mix, false), 0);
        }
        // The whole balance steps finely near the centre and coarsely near its ends: the
        // left within half a decibel while it lies within 20 dB of the right, and within a
        // half step of the balance (3 dB) beyond.
        const double apart = double(std::min(left, right)) / double(std::max(left, right));
        if (left > 0) {
            EXPECT_NEAR(db(channelGain(mix, true), left), 0, apart >= 0.3 ? 0.5 : 3.1);
        } else {
            EXPECT_EQ(channelGain(mix, true), 0);
        }
    }
    EXPECT_EQ(sideLevels(108, 217).volume, 217);  // the right exact when it is the louder
    // Far below the other, a side plays 36 dB below it, the air still at its own level.
    const SideMix quietCue = sideLevels(5, 255), quietAir = sideLevels(255, 5);
    EXPECT_NEAR(20 * std::log10(channelGain(quietCue, true) / channelGain(quietCue, false)), -36,
                0.3);
    EXPECT_EQ(quietCue.volume, 255);
    EXPECT_NEAR(channelGain(quietAir, false), volumeGain(5, false), 0.05 * volumeGain(5, false));
    EXPECT_EQ(sideLevels(217, 217), (SideMix{0, 217}));
}

TEST(AudioLawsTest, PitchLockLift) {
    EXPECT_EQ(eqPitchLockLift(0), 201);
    EXPECT_EQ(eqPitchLockLift(100), 244);
    EXPECT_EQ(eqPitchLockLift(-100), 44);
    EXPECT_EQ(eqPitchLockLift(1024), 1120);
    EXPECT_EQ(eqPitchLockLift(27), 228);  // divisor still 3.3
}

// A knob dragged to either end (down to -6500), or a value far beyond, gives finite gains
// within -12 dB and each band's top.
TEST(AudioLawsTest, EqualiserEndsStayWithinTheBands) {
    const std::int64_t ends[] = {-6500, 1024, std::numeric_limits<std::int64_t>::min() / 2,
                                 std::numeric_limits<std::int64_t>::max() / 2};
    for (std::int64_t v : ends) {
        for (bool lock : {false, true}) {
            for (const EqGains& g : {eqCurve(v, v, v, lock), eqCurve(v, 0, 0, lock)}) {
                for (int i = 0; i < kEqBands; ++i) {
                    const double top = i <= 1 ? 7 : i == 2 ? 10 : i <= 15 ? 12 : i <= 29 ? 5 : 3;
                    EXPECT_TRUE(std::isfinite(g[i])) << v << " band " << i;
                    EXPECT_GE(g[i], -12.0) << v << " band " << i;
                    EXPECT_LE(g[i], top) << v << " band " << i;
                }
            }
        }
    }
}

TEST(AudioLawsTest, SmallEqualiserValuesAreFlatWithoutPitchLock) {
    for (int v : {-65, -1, 0, 1, 65}) {
        for (const auto& g :
             {eqCurve(v, 0, 0, false), eqCurve(0, v, 0, false), eqCurve(0, 0, v, false)})
            for (double band : g) EXPECT_EQ(band, 0.0) << v;
    }
}

namespace {
void expectBands(const EqGains& g, const std::vector<std::pair<int, double>>& expected) {
    for (auto [band, value] : expected) EXPECT_NEAR(g[band], value, 5e-4) << "band " << band;
}
}  // namespace

TEST(AudioLawsTest, FlatEqualiserUnderPitchLockLiftsBothEnds) {
    const EqGains g = eqCurve(0, 0, 0, true);
    expectBands(g, {{0, 7}, {1, 1.774}, {2, 0.788}, {3, 0.443}, {29, 0.788}, {30, 1.774}, {31, 3}});
    for (int i = 4; i <= 28; ++i) EXPECT_EQ(g[i], 0.0) << i;
}

TEST(AudioLawsTest, FullBassBoostAndCut) {
    const EqGains boost = eqCurve(1024, 0, 0, false);
    expectBands(boost, {{0, 7}, {1, 7}, {2, 10}, {3, 11.294}, {4, 7.228}, {5, 5.020}, {15, 0.706}});
    for (int i = 16; i < 32; ++i) EXPECT_EQ(boost[i], 0.0);
    const EqGains cut = eqCurve(-1024, 0, 0, false);
    expectBands(cut, {{0, -12}, {1, -12}, {2, -12}, {3, -11.294}, {4, -7.228}, {15, -0.706}});
    for (int i = 16; i < 32; ++i) EXPECT_EQ(cut[i], 0.0);
}

TEST(AudioLawsTest, FullMidBoostPeaksAtBandFifteen) {
    const EqGains g = eqCurve(0, 0, 1024, false);
    expectBands(g, {{0, 0.706},
                    {12, 11.294},
                    {13, 12},
                    {14, 12},
                    {15, 12},
                    {16, 5},
                    {20, 5},
                    {21, 3.688},
                    {31, 0.625}});
}

TEST(AudioLawsTest, MeterFromDecibels) {
    EXPECT_EQ(meterFromDecibels(0), 255);
    EXPECT_EQ(meterFromDecibels(-6), 127);
    EXPECT_EQ(meterFromDecibels(-20), 25);
    EXPECT_EQ(meterFromDecibels(-120), 0);
    EXPECT_EQ(meterFromDecibels(-500), 0);
    EXPECT_GT(meterFromDecibels(3), 255);  // above full scale is not clamped
}

TEST(AudioLawsTest, RateLimits) {
    struct Case {
        double rate;
        bool locked, stretchUnit, narrow;
        double expected;
    };
    const Case cases[] = {
        {0.03, true, true, false, 0},        {-0.03, true, true, false, 0},
        {1.0, true, true, false, 1.0000152}, {40, true, true, false, 32},
        {0.03, true, true, true, 0.04},      {40, true, true, true, 6},
        {1.0, false, false, false, 1.0},     {40, false, false, false, 40},
        {0.03, false, false, false, 0.03},   {-2, false, false, false, -2},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(limitRate(c.rate, c.locked, c.stretchUnit, c.narrow), c.expected)
            << c.rate;
}
