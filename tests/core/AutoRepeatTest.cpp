#include <gtest/gtest.h>

#include "UiServicesDouble.h"
#include "core/encodedecode_repeat.h"
#include "platform/TickClock.h"
#include "platform/audio/OutputDeviceSource.h"

using encodedecode::AutoRepeatDelayExpired;

TEST(AutoRepeat, AnswersOncePerDelayAndRestartsWhenTheClockGoesBack) {
    platform::ManualTickClock clock(50);
    EXPECT_TRUE(AutoRepeatDelayExpired(0));  // a mouse down restarts the pace
    clock.set(100);
    EXPECT_TRUE(AutoRepeatDelayExpired(0));
    EXPECT_FALSE(AutoRepeatDelayExpired(0)) << "second call in the same tick";
    for (std::int64_t t = 101; t <= 115; ++t) {
        clock.set(t);
        EXPECT_FALSE(AutoRepeatDelayExpired(15)) << t;
    }
    clock.set(116);
    EXPECT_TRUE(AutoRepeatDelayExpired(15));

    clock.set(20);  // below the last answer
    EXPECT_TRUE(AutoRepeatDelayExpired(15));
    clock.set(24);
    EXPECT_FALSE(AutoRepeatDelayExpired(4));
    clock.set(25);
    EXPECT_TRUE(AutoRepeatDelayExpired(4)) << "every 5 ticks with a delay of 4";
}

// The outputs share by the devices the engine opens for their names: the name an output names
// the default device by, and none (a choice never made, a device gone, a Mac's system output),
// are the one default device.
TEST(SharedOutput, TheDevicesTheNamesOpenAndTheChannelPairDecide) {
    UiServicesDouble ui;
    struct Devices final : OutputDeviceSource {
        std::vector<OutputDevice> outputDevices() override {
            return {{1, "", "Built-in", 2},
                    {2, "", "Microphone", 0},
                    {3, "", "USB Audio", 4},
                    {4, "", "USB Audio", 2}};
        }
        std::uint32_t defaultOutputDevice() override { return 1; }
    } devices;
    ScopedSeam<OutputDeviceSource> installed(&devices);
    struct Case {
        const char *play, *cue;
        int playChannel, cueChannel;
        bool expected;
    } cases[] = {
        {"USB Audio", "usb audio", 0, 0, true},
        {"USB Audio", "USB Audio", 0, 1, false},
        {"USB Audio", "Built-in", 0, 0, false},
        {"USB Audio", "USB Audio 2", 0, 0, false},
        {"", "Built-in", 0, 0, true},
        {"Built-in", "", 1, 1, true},
        {"", "USB Audio", 0, 0, false},
        {"", "", 0, 1, false},
        {"Gone", "built-in", 0, 0, true},
        {"Mac OS X Audio HAL", "Built-in", 0, 0, true},
        {"Mac OS X Audio HAL", "USB Audio 2", 0, 0, false},
    };
    for (const auto& c : cases) {
        ui.playDevice = c.play;
        ui.cueDevice = c.cue;
        ui.playChannel = c.playChannel;
        ui.cueChannel = c.cueChannel;
        EXPECT_EQ(encodedecode::BothDecksUsingSameOutputAndChannel(), c.expected)
            << "\"" << c.play << "\" " << c.playChannel << ", \"" << c.cue << "\" " << c.cueChannel;
    }
    ui.cueDevice = ui.playDevice;
    ui.channelsFail = true;  // the preferences' controls cannot be read
    EXPECT_FALSE(encodedecode::BothDecksUsingSameOutputAndChannel());
}
