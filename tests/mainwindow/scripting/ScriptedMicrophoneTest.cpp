// A script's Set Microphone on the program as main() builds it: the microphone goes to the
// state the script asks for, whatever the talk-over button showed before, and a state already
// on air is asked again.
#include <gtest/gtest.h>

#include "app/scripting/ScriptingSuite.h"
#include "controls/ZuButton.h"
#include "mainwindow/preferences/FormOutputs.h"
#include "mainwindow/volume/FormTalkOver.h"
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
    suite.microphone(true);
    EXPECT_TRUE(window->playthru()->value());
    EXPECT_TRUE(waitUntil([&] { return pass->starts == 1; }, 5000));
    // Asked again while on: it stays on (the switch to on runs once more).
    suite.microphone(true);
    EXPECT_TRUE(window->playthru()->value());
    EXPECT_EQ(pass->stops, 0);
    EXPECT_TRUE(pass->on);
    suite.microphone(false);
    EXPECT_TRUE(waitUntil([&] { return !window->playthru()->value() && pass->stops == 1; }, 5000));
}

}  // namespace
