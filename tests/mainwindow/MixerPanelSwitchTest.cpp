// The mixer switch's numbers: the window's growth within its screen, the top strip's parking
// place, the mixer's centred left edge and the left level meter beside the left deck.
#include <gtest/gtest.h>

#include "mainwindow/mixer/MixerPanelSwitch.h"

namespace {

TEST(MixerPanelSwitchTest, TheWindowGrowsWithinItsScreensFreeArea) {
    struct Case {
        QRect window;
        QRect freeArea;
        QRect grown;
    };
    const Case cases[] = {
        {{100, 30, 800, 600}, {0, 0, 1440, 900}, {100, 30, 840, 720}},    // the corner stays
        {{100, 300, 840, 600}, {0, 0, 1440, 900}, {100, 180, 840, 720}},  // bottom meets bottom
        {{100, 20, 840, 600}, {0, 0, 1280, 720}, {100, 20, 840, 720}},    // a top of 22 or less
        {{100, 100, 840, 600}, {0, 0, 1280, 720}, {100, 0, 840, 720}},
        {{700, 30, 800, 720}, {0, 0, 1440, 900}, {600, 30, 840, 720}},  // the right edge meets it
        {{10, 10, 900, 800}, {0, 0, 1440, 900}, {10, 10, 900, 800}},    // large enough already
        // A second screen right of the first: the window stays on it.
        {{2000, 300, 800, 600}, {1920, 0, 1440, 900}, {2000, 180, 840, 720}},
        {{3000, 30, 800, 600}, {1920, 0, 1440, 900}, {2520, 30, 840, 720}},
        // A panel 32 high at the top and 48 wide at the left: never under either.
        {{48, 100, 800, 600}, {48, 32, 1392, 720}, {48, 32, 840, 720}},
        {{100, 40, 800, 600}, {48, 32, 1392, 868}, {100, 40, 840, 720}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window.left() * 10000 + c.window.top());
        EXPECT_EQ(mixerpanel::grownWindow(c.window, c.freeArea), c.grown);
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
