// Volume Up and Down: the levels each glide applies from a start level, the bounds, the same
// command dropped during its glide, the opposite one taking over from the level reached, and a
// glide whose level another command set ending there.
#include <gtest/gtest.h>

#include <vector>

#include "mainwindow/volume/VolumeSteps.h"

namespace {

struct Knob {
    double master = 0;
    std::vector<int> applied;
    VolumeSteps steps{[this] { return master; },
                      [this](int v) {
                          applied.push_back(v);
                          master = v;
                      }};
    std::vector<int> glide(int direction) {
        steps.start(direction);
        while (steps.step()) {
        }
        return applied;
    }
};

TEST(VolumeSteps, LevelsOfOneGlide) {
    struct Case {
        double from;
        int direction;
        std::vector<int> levels;
    };
    const Case cases[] = {
        {150, +1, {150, 155, 160, 165, 170, 175, 180}},
        {150, -1, {150, 145, 140, 135, 130, 125, 120}},
        {300, +1, {300}},
        {0, -1, {0}},
        {290, +1, {290, 295, 300}},
        {297, +1, {297}},
        {3, -1, {3}},
        {152.7, +1, {152, 157, 162, 167, 172, 177, 182}},
    };
    for (const Case& c : cases) {
        Knob k;
        k.master = c.from;
        EXPECT_EQ(k.glide(c.direction), c.levels) << c.from << " " << c.direction;
        EXPECT_FALSE(k.steps.running());
    }
}

TEST(VolumeSteps, TheSameCommandIsDroppedTheOppositeTakesOverWhereTheGlideStands) {
    Knob k;
    k.master = 100;
    ASSERT_TRUE(k.steps.start(+1));
    k.steps.step();
    k.steps.step();
    EXPECT_FALSE(k.steps.start(+1)) << "a second press during the glide";
    EXPECT_TRUE(k.steps.start(-1));
    while (k.steps.step()) {
    }
    // Down from 110, where Up stood, to 80: no step of the first glide after the press.
    EXPECT_EQ(k.applied, (std::vector<int>{100, 105, 110, 110, 105, 100, 95, 90, 85, 80}));
    EXPECT_FALSE(k.steps.running());
    EXPECT_TRUE(k.steps.start(+1)) << "after the glide a press runs again";
}

TEST(VolumeSteps, ALevelSetByAnotherCommandEndsTheGlide) {
    Knob k;
    k.master = 100;
    k.steps.start(-1);
    k.steps.step();
    k.master = 200;  // the knob turned, a controller, an event or the talk-over
    EXPECT_FALSE(k.steps.step());
    EXPECT_EQ(k.master, 200);
    EXPECT_EQ(k.applied, (std::vector<int>{100, 95}));
    EXPECT_TRUE(k.steps.start(-1)) << "the same command again glides from the new level";
    EXPECT_EQ(k.applied.back(), 200);
}

}  // namespace
