// The mixer switch's numbers: the window's growth within its screen, the top strip's parking
// place, the mixer's centred left edge and the left level meter beside the left deck.
#include <gtest/gtest.h>

#include "mainwindow/mixer/MixerPanelSwitch.h"

namespace {

TEST(MixerPanelSwitchTest, TheWindowGrowsWithinItsScreen) {
    struct Case {
        QRect window;
        QSize screen;
        QRect grown;
    };
    const Case cases[] = {
        {{100, 30, 800, 600}, {1440, 900}, {100, 30, 840, 720}},    // the corner stays
        {{100, 300, 840, 600}, {1440, 900}, {100, 180, 840, 720}},  // the bottom meets the screen's
        {{100, 20, 840, 600}, {1280, 720}, {100, 20, 840, 720}},    // a top of 22 or less stays
        {{100, 100, 840, 600}, {1280, 720}, {100, 0, 840, 720}},
        {{700, 30, 800, 720}, {1440, 900}, {600, 30, 840, 720}},  // the right edge meets it
        {{10, 10, 900, 800}, {1440, 900}, {10, 10, 900, 800}},    // large enough already
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window.top());
        EXPECT_EQ(mixerpanel::grownWindow(c.window, c.screen), c.grown);
    }
}

TEST(MixerPanelSwitchTest, StripMixerAndMeterPlaces) {
    EXPECT_EQ(mixerpanel::stripParkTop(75), -199);  // 199.95 truncated toward zero
    EXPECT_EQ(mixerpanel::mixerLeft(1200, 300), 450);
    EXPECT_EQ(mixerpanel::mixerLeft(1000, 263), 369);
    EXPECT_EQ(mixerpanel::leftMeter(100), (mixerpanel::Meter{60, 31}));
    EXPECT_EQ(mixerpanel::leftMeter(50), (mixerpanel::Meter{14, 27}));
    EXPECT_EQ(mixerpanel::leftMeter(20), (mixerpanel::Meter{14, 0}));
}

}  // namespace
