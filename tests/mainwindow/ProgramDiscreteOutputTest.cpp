// Discrete output mode as the program builds it, on the null audio device (one output, so
// both decks share it): a stored "1" does not switch it on at start-up, and the Devices
// page's check box switches the real window and mixer, with the same-output warning.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QTemporaryDir>

#include "controls/ZuButton.h"
#include "core/SettingsIds.h"
#include "core/TR.h"
#include "core/UiServices.h"
#include "core/encodedecode_paths.h"
#include "core/encodedecode_settings.h"
#include "mainwindow/Program.h"
#include "mainwindow/form1.h"
#include "mainwindow/mixer/Mixer.h"
#include "mainwindow/preferences/FormOutputs.h"
#include "platform/Seam.h"
#include "support/ProgramOpening.h"
#include "tools/Splash1.h"

namespace {

class RecordingAlerts final : public encodedecode::AlertServiceDefaults {
  public:
    void dialog(const QString& message) override { shown << message; }
    using AlertServiceDefaults::dialog;
    QStringList shown;
};

TEST(ProgramDiscreteOutput, TheCheckBoxSwitchesTheWindowAndAStoredOneWaitsForTwoOutputs) {
    qputenv("KELVARA_AUDIO", "null");
    QTemporaryDir data;
    ASSERT_TRUE(data.isValid());
    Program program;
    program.open();
    programopening::useDataFolder(data);
    encodedecode::resWrite(QStringLiteral("1"), SettingsIds::DiscreteOutput, {}, true);
    program.showMainWindow();
    form1* w = program.mainWindow();
    ASSERT_NE(w, nullptr);
    ASSERT_NE(w->outputs(), nullptr);
    ASSERT_NE(w->mixerWin, nullptr);
    QCheckBox* dout = w->outputs()->devicesPage()->discreteBox();
    EXPECT_FALSE(w->discreteoutput);
    EXPECT_FALSE(dout->isChecked());
    EXPECT_EQ(encodedecode::resRead(SettingsIds::DiscreteOutput), QStringLiteral("1"));

    // The warning is held back while the splash window shows; the operator's click comes
    // after it has gone.
    if (Splash1* splash = Splash1::existing()) splash->hide();
    RecordingAlerts alerts;
    {
        ScopedSeam<encodedecode::AlertService> seam(&alerts);
        dout->setChecked(true);
    }
    EXPECT_TRUE(w->discreteoutput);
    ASSERT_EQ(alerts.shown.size(), 1);
    EXPECT_TRUE(alerts.shown[0].startsWith(TR::TRTheDecksAreSetToTheSameDeviceAndChannel_()));
    EXPECT_TRUE(w->mixerWin->advance()->drawIconFlipped);
    EXPECT_TRUE(w->mixerWin->mixPreviewButtLeft()->isHidden());
    EXPECT_TRUE(w->mixerWin->mixPreviewButtRight()->isHidden());

    dout->setChecked(false);
    EXPECT_FALSE(w->discreteoutput);
    EXPECT_EQ(encodedecode::resRead(SettingsIds::DiscreteOutput), QStringLiteral("0"));
    EXPECT_FALSE(w->mixerWin->advance()->drawIconFlipped);
    EXPECT_FALSE(w->mixerWin->mixPreviewButtLeft()->isHidden());
    EXPECT_EQ(w->DeckCurrent, w->ControllerLeft);
    EXPECT_EQ(w->DeckNext, w->ControllerRight);
    EXPECT_FALSE(w->cueactive);
    program.finish(0);
}

}  // namespace
