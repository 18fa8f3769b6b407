// Microphone talk-over: the ducking and restoring series, the attenuation's bounds, a toggle
// during the switch-on ramp and one during the switch-off ramp, a level another command sets
// during a ramp, the button and the pass-through around the ramps.
#include <gtest/gtest.h>

#include <QStringList>
#include <vector>

#include "mainwindow/volume/TalkOver.h"

namespace {

struct Desk {
    double master = 300;
    int attenuation = 128;
    bool lit = false;
    std::vector<int> levels;
    QStringList events;
    TalkOver talk{{[this] { return master; },
                   [this](int v) {
                       levels.push_back(v);
                       master = v;
                   },
                   [this] { return attenuation; }, [this] { return lit; },
                   [this](bool on) {
                       lit = on;
                       events << (on ? "lit" : "dark");
                   },
                   [this] { events << QStringLiteral("start"); },
                   [this] { events << QStringLiteral("stop"); }}};
    std::vector<int> run() {
        levels.clear();
        while (talk.step()) {
        }
        return levels;
    }
    std::vector<int> toggle() {
        levels.clear();
        talk.toggle();
        std::vector<int> first = levels;
        std::vector<int> rest = run();
        first.insert(first.end(), rest.begin(), rest.end());
        return first;
    }
};

TEST(TalkOver, DucksAndRestores) {
    Desk d;
    EXPECT_EQ(d.toggle(), (std::vector<int>{300, 285, 270, 255, 240, 225, 212}));
    EXPECT_TRUE(d.lit);
    EXPECT_EQ(d.toggle(), (std::vector<int>{212, 227, 242, 257, 272, 287, 300}));
    EXPECT_FALSE(d.lit);
    EXPECT_EQ(d.events, (QStringList{"lit", "start", "dark", "stop"}));
}

TEST(TalkOver, AttenuationBoundsAndSilence) {
    EXPECT_EQ(TalkOver::duckedLevel(300, 0), 300);
    EXPECT_EQ(TalkOver::duckedLevel(300, 256), 0);
    EXPECT_EQ(TalkOver::duckedLevel(0, 128), 0);
    Desk d;
    d.master = 0;
    EXPECT_EQ(d.toggle(), (std::vector<int>{0, 0}));
    EXPECT_EQ(d.toggle(), (std::vector<int>{0, 0}));
    EXPECT_EQ(d.master, 0);
}

TEST(TalkOver, ToggleDuringTheRampsSwitchesOffOrIsIgnored) {
    Desk d;
    d.talk.toggle();
    d.talk.step();    // 285
    d.talk.step();    // 270
    d.talk.toggle();  // off from where the ramp stands
    EXPECT_EQ(d.master, 270);
    d.talk.toggle();  // ignored during the switch-off ramp
    EXPECT_EQ(d.run(), (std::vector<int>{285, 300, 300}));
    EXPECT_FALSE(d.lit);
    EXPECT_EQ(d.events, (QStringList{"lit", "start", "dark", "stop"}));
}

TEST(TalkOver, ALevelSetByAnotherCommandEndsTheRampThere) {
    Desk d;
    d.talk.toggle();  // 300
    d.talk.step();    // 285
    d.master = 250;   // Volume Up or Down, the knob, a controller or an event
    EXPECT_EQ(d.run(), std::vector<int>{});
    EXPECT_EQ(d.master, 250);
    EXPECT_TRUE(d.lit) << "the microphone stays on";
    d.talk.toggle();  // off: up from 250 to the level of the switch-on
    d.talk.step();    // 265
    d.master = 120;
    EXPECT_EQ(d.run(), std::vector<int>{});
    EXPECT_EQ(d.master, 120);
    EXPECT_FALSE(d.lit) << "the switch-off still ends the talk-over";
    EXPECT_EQ(d.events, (QStringList{"lit", "start", "dark", "stop"}));
}

// The sound server kept the microphone at a stop: the talk-over is on again, the music
// ducked again under it, and the next switch-off returns to the level of the switch-on. The
// level without the ducking is the switch-on's while the talk-over is on.
TEST(TalkOver, AMicrophoneStillLiveAfterTheSwitchOffIsTalkedOverAgain) {
    Desk d;
    d.toggle();
    EXPECT_EQ(d.talk.levelWithout(d.master), 300);
    d.toggle();
    EXPECT_EQ(d.talk.levelWithout(d.master), 300);
    d.master = 290;  // another command after the switch-off
    d.talk.stillLive();
    EXPECT_TRUE(d.lit);
    EXPECT_EQ(d.run(), (std::vector<int>{275, 260, 245, 230, 215, 212}));
    EXPECT_EQ(d.talk.levelWithout(d.master), 300);
    d.talk.stillLive();  // shown so already
    EXPECT_EQ(d.run(), std::vector<int>{});
    EXPECT_EQ(d.toggle(), (std::vector<int>{212, 227, 242, 257, 272, 287, 300}));
    EXPECT_FALSE(d.lit);
    EXPECT_EQ(d.events, (QStringList{"lit", "start", "dark", "stop", "lit", "dark", "stop"}));
    d.master = 150;
    EXPECT_EQ(d.talk.levelWithout(d.master), 150) << "off, the level is the master's";
}

}  // namespace
