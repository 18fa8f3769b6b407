// A script's Set Microphone on the program as main() builds it: the microphone goes to the
// state the script asks for, and a state already on air is left as it is, so the master
// volume is ducked once and comes back to where it stood before the microphone went on.
#include <gtest/gtest.h>

#include "app/scripting/ScriptingSuite.h"
#include "controls/ZuButton.h"
#include "mainwindow/preferences/FormOutputs.h"
#include "mainwindow/volume/FormTalkOver.h"
#include "mainwindow/volume/TalkOver.h"
#include "platform/Seam.h"
#include "platform/audio/MicDeviceSource.h"
#include "preferences/outputs/MicChoices.h"
#include "support/CountingMicLoop.h"
#include "support/OpenedProgram.h"
#include "support/WaitUntil.h"

namespace {

TEST(ScriptedMicrophoneTest, TheMicrophoneGoesToTheStateTheScriptAsksFor) {
    OpenedProgram opened;
    form1* window = opened.window;
    ASSERT_NE(window, nullptr);
    auto loop = std::make_unique<CountingMicLoop>();
    CountingMicLoop* pass = loop.get();
    formtalkover::setPassThrough(*window, std::move(loop));
    // A microphone to pass through (headless the sound server lists none), chosen.
    struct OneMicrophone final : MicDeviceSourceDefaults {
        std::vector<MicDevice> inputs() override { return {{"mic", "Microphone"}}; }
        QString defaultInput() override { return QStringLiteral("mic"); }
    } microphone;
    ScopedSeam<MicDeviceSource> devices(&microphone);
    window->MicPlayThruInput = QStringLiteral("Microphone");
    if (window->outputs())
        window->outputs()->devicesPage()->mic().MicInOutListDevices(MicChoices::Menu::Input);

    scripting::ScriptingSuite suite;
    const int before = static_cast<int>(window->mastervol);
    const int ducked = TalkOver::duckedLevel(before, static_cast<int>(window->micatten));
    ASSERT_LT(ducked, before) << "the attenuation ducks";
    suite.microphone(true);
    EXPECT_TRUE(window->playthru()->value());
    EXPECT_TRUE(waitUntil([&] { return pass->starts == 1; }, 30000));
    EXPECT_TRUE(waitUntil([&] { return static_cast<int>(window->mastervol) == ducked; }, 30000))
        << window->mastervol;
    // Asked again while on: nothing switches.
    suite.microphone(true);
    EXPECT_TRUE(window->playthru()->value());
    EXPECT_EQ(pass->starts, 1);
    EXPECT_EQ(pass->stops, 0);
    EXPECT_TRUE(pass->on);
    suite.microphone(false);
    EXPECT_TRUE(waitUntil([&] { return !window->playthru()->value() && pass->stops == 1; }, 30000));
    EXPECT_EQ(static_cast<int>(window->mastervol), before);
    // Asked off while off: nothing switches either.
    suite.microphone(false);
    EXPECT_FALSE(window->playthru()->value());
    EXPECT_EQ(pass->starts, 1);
    EXPECT_EQ(static_cast<int>(window->mastervol), before);
}

}  // namespace
