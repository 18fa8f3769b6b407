// The fade step: each state of an output over the ticks, the ends of the fades, and the
// lengths and levels of zero that must end a fade instead of dividing by zero.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "mainwindow/onair/OutputFades.h"

namespace {

using onair::FadeState;
using Level = std::pair<std::int64_t, std::int64_t>;

// Writes down what the fade step asks of the outputs. Output 4 counts as the deck on air unless a
// test changes it.
struct Outputs final : onair::FadeOutputs {
    std::int64_t currentChannel = 4;
    std::vector<std::pair<std::int64_t, std::int64_t>> levels;  // (index, level)
    std::vector<std::int64_t> cleared;
    int cued = 0;
    void changeVolume(std::int64_t, std::int64_t level, std::int64_t index) override {
        levels.push_back({index, level});
    }
    void clearPlayer(std::int64_t index) override { cleared.push_back(index); }
    std::int64_t currentDeckChannel() override { return currentChannel; }
    void cueCurrentDeck() override { ++cued; }
};

class Fades : public ::testing::Test {
  protected:
    std::array<int, 5> fadenow{}, fademark{}, fadeinmark{}, fadeInDuration{}, outvol{}, outvolset{};
    int mlvol = 0;
    bool autoGainMode = true;
    int segspeed = 180, masterLimit = 300, micatten = 0;
    double mastervol = 300;
    Outputs out;
    // FadeState is rebuilt for each call, yet the step's changes show in the fixture's members, so
    // a test can set and read them directly between steps.
    void step(std::int64_t now) {
        FadeState s{fadenow, fademark,     fadeinmark, fadeInDuration, outvol,    outvolset,
                    mlvol,   autoGainMode, segspeed,   masterLimit,    mastervol, micatten};
        onair::stepOutputFades(s, out, now, 0);
    }
    // Steps every 2 ticks from `from` until the output's state is 0; the ticks it took.
    std::int64_t runUntilDone(int i, std::int64_t from, std::int64_t limit = 10000) {
        std::int64_t t = from;
        while (fadenow[i] != 0 && t - from < limit) step(t += 2);
        return t - from;
    }
};

TEST_F(Fades, FadeOutStartsNowAndLastsSegspeed) {
    fadenow[1] = 1;
    fademark[1] = -1;
    outvol[1] = 255;
    step(1000);
    EXPECT_EQ(fademark[1], 1180);
    // The whole fade is still ahead at its first step, so the level is full.
    EXPECT_EQ(out.levels.back(), Level(1, 255));
    const std::int64_t took = runUntilDone(1, 1000);
    EXPECT_EQ(took, 180);
    // Not the deck on air: unloaded and back to full level for its next track.
    EXPECT_EQ(out.cleared, std::vector<std::int64_t>{1});
    EXPECT_EQ(out.levels.back(), Level(1, 255));
}

TEST_F(Fades, FadeOutOfTheDeckOnAirCuesItAndStaysSilent) {
    fadenow[4] = 1;
    // Ten ticks remain of a fade of 180, so it is entered near its end.
    fademark[4] = 1010;
    outvol[4] = 200;
    runUntilDone(4, 1000);
    EXPECT_EQ(out.cued, 1);
    EXPECT_TRUE(out.cleared.empty());
    EXPECT_LE(out.levels.back().second, 0);
}

TEST_F(Fades, DuckedHoldsThenFadeInFromTheDuckedLevel) {
    fadenow[2] = 3;
    fadeinmark[2] = 900;  // already passed
    outvolset[2] = 255;
    // 255 times 64/256 is 63.75, a quarter of full. The curve takes the square root of that
    // quarter, one half, and gives 127.
    micatten = 192;  // a linear ducked level of 63.75
    step(1000);
    EXPECT_EQ(out.levels.front().second, 127);  // square-root curve
    EXPECT_EQ(fadenow[2], 2);
    EXPECT_EQ(fadeInDuration[2], 60);
    out.levels.clear();
    // 60 ticks of fade, with room for one more step of 2.
    const std::int64_t took = runUntilDone(2, 1000);
    EXPECT_LE(took, 62);
    // The fade-in has to go on from the held level; a start from 0 would be heard as a dip.
    EXPECT_GE(out.levels.front().second, 127);
    EXPECT_EQ(out.levels.back().second, 255);
}

TEST_F(Fades, HoldThenFadeOutByAttenuation) {
    struct Case {
        int micatten;
        int heldLevel;
        std::int64_t fadeTicks;  // after the hold
    };
    // Here the held level is linear: an attenuation of 128 leaves half of 255, cut to 127, and the
    // fade from there takes half of segspeed, 90 ticks. At 256 nothing is left to fade, and the
    // first step ends it.
    const Case cases[] = {{0, 255, 180}, {128, 127, 90}, {256, 0, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.micatten);
        fadenow = {};
        out = Outputs{};
        micatten = c.micatten;
        // Set again for each case, because the end of the hold turns it off.
        autoGainMode = true;
        fadenow[3] = 4;
        fademark[3] = 1000;
        outvolset[3] = 255;
        step(1000);
        EXPECT_EQ(out.levels.front().second, c.heldLevel);
        EXPECT_EQ(fadenow[3], 1);
        EXPECT_FALSE(autoGainMode);
        // The tolerance is one step of 2 ticks.
        EXPECT_NEAR(static_cast<double>(runUntilDone(3, 1000)), c.fadeTicks, 2.0);
    }
}

TEST_F(Fades, FadeInWhoseMarkPassedEndsAtFullLevel) {
    fadenow[1] = 2;
    fadeinmark[1] = 500;
    fadeInDuration[1] = 60;
    outvol[1] = 230;
    step(1000);
    EXPECT_EQ(fadenow[1], 0);
    // Full level is the output's own outvol, 230 here, not 255.
    EXPECT_EQ(out.levels.back().second, 230);
}

TEST_F(Fades, ZeroLengthsAndLevelsEndTheFadeAtOnce) {
    struct Case {
        const char* name;
        int state, segspeed, duration, outvolset;
        double mastervol;
        int endLevel;
    };
    // Fades that go out end with the player unloaded and its level back at 255. The fade-in ends
    // at outvol, 200, and the hold with no set level ends at 0.
    const Case cases[] = {
        {"fade-out of no length", 1, 0, 60, 255, 300, 255},
        {"fade-in of no length", 2, 180, 0, 255, 300, 200},
        {"hold ends at a master volume of 0", 4, 180, 60, 255, 0, 255},
        {"hold ends with no set level", 3, 180, 60, 0, 300, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fadenow = {};
        out = Outputs{};
        segspeed = c.segspeed;
        mastervol = c.mastervol;
        fadenow[1] = c.state;
        // A fade-out starts from the step's own tick; the other marks are 1000, which the first
        // step from 998 reaches exactly.
        fademark[1] = c.state == 1 ? -1 : 1000;
        fadeinmark[1] = 1000;
        fadeInDuration[1] = c.duration;
        // Set for each case so that no level is carried over from the case before.
        outvol[1] = 200;
        outvolset[1] = c.outvolset;
        // Two steps at most: one may end the hold and the next the fade.
        EXPECT_LE(runUntilDone(1, 998, 100), 4);
        EXPECT_EQ(out.levels.back().second, c.endLevel);
    }
}

TEST_F(Fades, IdleOutputsAreNotTouched) {
    // Both 0 and the negative state have to be passed over without a volume change.
    fadenow = {0, 0, -1, 0, 0};
    step(1000);
    EXPECT_TRUE(out.levels.empty());
}

}  // namespace
