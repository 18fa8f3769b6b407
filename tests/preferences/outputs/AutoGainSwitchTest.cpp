// The automatic gain check box with a recording main window: what a change does, in order,
// and the start-up restore of setting 3037.
#include <gtest/gtest.h>

#include <QCheckBox>

#include "OutputsTestHost.h"
#include "core/SettingsIds.h"
#include "core/encodedecode_settings.h"
#include "preferences/outputs/AutoGainSwitch.h"

namespace {

// Every call appends to one shared list, so a single equality check covers both which calls came
// and their order across the different methods.
class RecordingWindow final : public AutoGainHost {
  public:
    void setAutoGain(bool on) override { steps << (on ? "gain on" : "gain off"); }
    void soundCheckOff() override { steps << "sound check off"; }
    void relevelDecks() override { steps << "relevel"; }
    QStringList steps;
};

QString stored() { return encodedecode::resRead(SettingsIds::AutomaticGain); }

class AutoGainSwitchTest : public ::testing::Test {
  protected:
    OutputsSettingsStore settings;
    QWidget page;
    RecordingWindow window;
    // Built from window and page, so it must stay declared after them: members are initialised in
    // the order of declaration.
    AutoGainSwitch sw{window, page};
};

TEST_F(AutoGainSwitchTest, OnTurnsSoundCheckOffAndEitherWayStoresAndRelevels) {
    sw.box()->setChecked(true);
    // Sound check has to go off before the gain comes on, and the decks are relevelled last.
    // Switching off leaves sound check alone, as the second list shows.
    EXPECT_EQ(window.steps, (QStringList{"sound check off", "gain on", "relevel"}));
    EXPECT_EQ(stored(), QStringLiteral("1"));
    window.steps.clear();
    sw.box()->setChecked(false);
    EXPECT_EQ(window.steps, (QStringList{"gain off", "relevel"}));
    EXPECT_EQ(stored(), QStringLiteral("0"));
}

TEST_F(AutoGainSwitchTest, StartUpStoresOneWhenEmptyAndTicksOnlyForOne) {
    struct Case {
        const char* stored;
        bool on;
        const char* after;
    };
    // Only the exact text "1" ticks the box. Any other text that is not empty counts as off and is
    // rewritten, so "on" ends up as "0".
    for (const Case& c : {Case{"", true, "1"}, Case{"1", true, "1"}, Case{"0", false, "0"},
                          Case{"on", false, "0"}}) {
        QWidget fresh;
        RecordingWindow host;
        AutoGainSwitch s(host, fresh);
        encodedecode::resWrite(QString::fromLatin1(c.stored), SettingsIds::AutomaticGain, {}, true);
        s.restore();
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(s.box()->isChecked(), c.on);
        // Looks only for the gain call, so other start-up steps and their order are left open
        // here.
        EXPECT_TRUE(host.steps.contains(c.on ? "gain on" : "gain off"));
        EXPECT_EQ(stored(), QString::fromLatin1(c.after));
    }
}

}  // namespace
