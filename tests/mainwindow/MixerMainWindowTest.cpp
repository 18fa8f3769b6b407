// The mixer inside the main window: it works on the window's own mix state, and stays inert
// while the decks have no player index.
#include <gtest/gtest.h>

#include "StartupFixture.h"
#include "controls/ZuButton.h"
#include "controls/ZuKnob.h"
#include "core/SettingsIds.h"
#include "core/encodedecode_settings.h"
#include "mainwindow/form1.h"
#include "mainwindow/mixer/FormMixerHost.h"
#include "mainwindow/mixer/Mixer.h"

namespace {

TEST(MixerMainWindowTest, TheMixerWorksOnTheWindowsState) {
    StartupFixture settings;
    form1 window;
    FormMixerHost host(window);
    Mixer mixer(host, window.designFrame());
    const MixState state = host.state();
    EXPECT_EQ(state.mixlevel, &window.mixlevel);
    EXPECT_EQ(state.cueNextPostAction, &window.cueNextPostAction);

    // Before the start-up gives the decks their players nothing moves.
    window.mixlevel = 200;
    mixer.pan_click(true);
    EXPECT_EQ(mixer.pan()->value(), 0);

    // With discrete outputs a preview switches the window's flags and the button only.
    window.discreteoutput = true;
    mixer.mixPreview_click(0, false);
    EXPECT_TRUE(window.cueactive);
    EXPECT_TRUE(mixer.mixPreviewButtLeft()->value());
    mixer.mixPreview_click(0, false);
    EXPECT_FALSE(window.cueactive);
    EXPECT_FALSE(mixer.mixPreviewButtLeft()->value());

    host.setAutoGain(true);
    EXPECT_EQ(window.masterLimit, 325);
    host.setAutoGain(false);
    EXPECT_EQ(window.masterLimit, 300);
    // Stored at once: the next start restores it.
    EXPECT_EQ(encodedecode::resRead(SettingsIds::AutomaticGain), QStringLiteral("0"));
}

}  // namespace
