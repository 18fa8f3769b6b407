// Volume Up and Down: the levels each glide applies from a start level, the bounds, the same
// command dropped during its glide and the opposite one running beside it.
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

TEST(VolumeSteps, TheSameCommandIsDroppedTheOppositeRuns) {
    Knob k;
    k.master = 100;
    ASSERT_TRUE(k.steps.start(+1));
    k.steps.step();
    EXPECT_FALSE(k.steps.start(+1)) << "a second press during the glide";
    EXPECT_TRUE(k.steps.start(-1));
    while (k.steps.step()) {
    }
    EXPECT_FALSE(k.steps.running());
    EXPECT_TRUE(k.steps.start(+1)) << "after the glide a press runs again";
}

}  // namespace
