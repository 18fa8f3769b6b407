// The "Discrete Output Mode" check box on the Devices page with a recording main window:
// what switching on and off does, the start-up restore, and the box made while the mode is
// on.
#include <gtest/gtest.h>

#include <QCheckBox>

#include "OutputsTestHost.h"
#include "core/SettingsIds.h"
#include "core/TR.h"
#include "core/encodedecode_settings.h"
#include "preferences/outputs/DiscreteOutputHost.h"
#include "preferences/outputs/DiscreteOutputSwitch.h"
#include "preferences/outputs/OutputDevicesPage.h"

namespace {

using Deck = DiscreteOutputHost::Deck;
using Output = OutputDevicesPage::Output;

// Queries answer from public fields that a test sets beforehand, and plain setters overwrite a
// field, so only the last value is seen. Calls whose order matters go into steps instead, where a
// whole sequence can be compared.
class RecordingWindow final : public DiscreteOutputHost {
  public:
    bool discreteOutput() override { return discrete; }
    void setDiscreteOutput(bool on) override { discrete = on; }
    void separateSharedPlayers() override { steps << QStringLiteral("players"); }
    bool bothDecksShareOutput() override { return shared; }
    bool splashShowing() override { return splash; }
    void warn(const QString& message) override { warnings << message; }
    void setAdvanceIconFlipped(bool flipped) override { iconFlipped = flipped; }
    void resetAdvance(bool flipped) override { advanceFlip = flipped; }
    bool leftDeckIsNext() override { return leftNext; }
    Deck prelistenedDeck() override { return prelistened; }
    void endPrelisten(Deck deck) override {
        steps << QStringLiteral("end prelisten %1").arg(int(deck));
        // Clears the deck as well as recording the call, so a later query in the same switch finds
        // nobody pre-listening.
        prelistened = Deck::None;
    }
    void showPrelistenButtons(bool shown) override { buttonsShown = shown; }
    bool rightDeckOnAir() override { return rightOnAir; }
    void resetDeckRoles() override { steps << QStringLiteral("roles"); }
    void rerouteDecks() override { steps << QStringLiteral("reroute"); }
    void cueNextAgain() override { steps << QStringLiteral("cue"); }

    bool discrete = false, shared = false, splash = false, leftNext = false, rightOnAir = false;
    // The icon and the buttons start opposite to what switching on must leave, so a switch that
    // never touched them would fail the first test.
    bool iconFlipped = false, advanceFlip = true, buttonsShown = true;
    Deck prelistened = Deck::None;
    QStringList steps, warnings;
};

QString stored() { return encodedecode::resRead(SettingsIds::DiscreteOutput); }

class DiscreteOutputSwitchTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Runs after the page is built but before any switch exists, since each test makes its
        // own. A "1" read later was therefore written by the test or by the switch.
        encodedecode::resWrite(QString(), SettingsIds::DiscreteOutput, {}, true);
    }
    QCheckBox* box() const { return page.discreteBox(); }

    OutputsSettingsStore settings;
    OutputsFakeDevices devices;
    OutputsTestHost outputs;
    OutputDevicesPage page{outputs};
    // No switch is kept beside it: the constructor already acts on the host's state, so a test
    // must be able to set these fields first.
    RecordingWindow window;
};

TEST_F(DiscreteOutputSwitchTest, SwitchingOnWithSharedOutputsWarnsAndSwitchesAllTheSame) {
    DiscreteOutputSwitch sw(page, window);
    window.shared = true;
    window.leftNext = false;
    window.prelistened = Deck::Right;
    box()->setChecked(true);
    EXPECT_TRUE(window.discrete);
    EXPECT_EQ(stored(), QStringLiteral("1"));
    ASSERT_EQ(window.warnings.size(), 1);
    // The warning is two texts around a blank line. Only its start and end are checked, which
    // leaves room for wording between them.
    EXPECT_TRUE(window.warnings[0].startsWith(TR::TRTheDecksAreSetToTheSameDeviceAndChannel_() +
                                              QStringLiteral("\n\n")));
    EXPECT_TRUE(window.warnings[0].endsWith(TR::TRWhenUsingDiscreteOutputMode()));
    EXPECT_EQ(page.caption(Output::Playlist), TR::TRLeftDeckOutput());
    EXPECT_EQ(page.caption(Output::Preview), TR::TRRightDeckOutput());
    EXPECT_TRUE(window.iconFlipped);
    EXPECT_TRUE(window.advanceFlip);  // the right deck is next
    EXPECT_FALSE(window.buttonsShown);
    // Shared players are separated first and the next song is cued last, with the pre-listening
    // ended between them. The 1 is the number of Deck::Right. Switching on neither resets the
    // roles nor reroutes.
    EXPECT_EQ(window.steps, (QStringList{"players", "end prelisten 1", "cue"}));
}

TEST_F(DiscreteOutputSwitchTest, SwitchingOffRestoresRolesAndRoutesWithoutWarning) {
    DiscreteOutputSwitch sw(page, window);
    window.leftNext = true;
    box()->setChecked(true);
    EXPECT_TRUE(window.warnings.isEmpty());  // the outputs differ
    EXPECT_FALSE(window.advanceFlip);        // the left deck is next
    // Drops the steps from switching on, so the list compared below holds the switching off alone.
    window.steps.clear();
    box()->setChecked(false);
    EXPECT_FALSE(window.discrete);
    EXPECT_EQ(stored(), QStringLiteral("0"));
    EXPECT_EQ(page.caption(Output::Playlist), TR::TRPlaylistOutput());
    EXPECT_EQ(page.caption(Output::Preview), TR::TRPreview_Output());
    EXPECT_FALSE(window.iconFlipped);
    // The flip is the opposite of leftDeckIsNext() in both directions: with the left deck next it
    // is false after switching on and after switching off.
    EXPECT_FALSE(window.advanceFlip);
    EXPECT_TRUE(window.buttonsShown);
    EXPECT_EQ(window.steps, (QStringList{"players", "roles", "reroute", "cue"}));

    // The right deck on air keeps its song: it is not made the deck that is cued again.
    box()->setChecked(true);
    window.rightOnAir = true;
    window.steps.clear();
    box()->setChecked(false);
    // The same sequence as before without "roles": with the right deck on air the roles are not
    // reset, while rerouting and cueing still happen.
    EXPECT_EQ(window.steps, (QStringList{"players", "reroute", "cue"}));
}

TEST_F(DiscreteOutputSwitchTest, StartUpTicksTheBoxOnlyForAStoredOneAndDifferentOutputs) {
    struct Case {
        const char* stored;
        bool shared;
        bool on;
        const char* after;
    };
    // Restoring needs both an exact "1" and outputs that differ. A refusal leaves the setting as
    // it was: "1" with shared outputs stays "1", so a later start with separate outputs can still
    // switch the mode on, and "yes" is not rewritten to "0".
    for (const Case& c :
         {Case{"1", false, true, "1"}, Case{"1", true, false, "1"}, Case{"0", false, false, "0"},
          Case{"", false, false, ""}, Case{"yes", false, false, "yes"}}) {
        // A new page and window for each case, so that neither a tick nor the mode carries over
        // from the case before.
        OutputDevicesPage fresh{outputs};
        RecordingWindow host;
        host.shared = c.shared;
        encodedecode::resWrite(QString::fromLatin1(c.stored), SettingsIds::DiscreteOutput, {},
                               true);
        DiscreteOutputSwitch sw(fresh, host);
        sw.restoreAtStartUp();
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(host.discrete, c.on);
        EXPECT_EQ(fresh.discreteBox()->isChecked(), c.on);
        // Shared outputs at start-up are refused silently, unlike the operator's own click, which
        // warns and switches anyway.
        EXPECT_TRUE(host.warnings.isEmpty());
        EXPECT_EQ(stored(), QString::fromLatin1(c.after));
    }
}

TEST_F(DiscreteOutputSwitchTest, ABoxMadeWhileTheModeIsOnRunsTheSwitchingOnAgain) {
    // Must be set before the switch is built, because it is the constructor that looks at the mode
    // and ticks the box.
    window.discrete = true;
    DiscreteOutputSwitch sw(page, window);
    EXPECT_TRUE(box()->isChecked());
    // The setting was emptied in SetUp, so this "1" shows that the whole switching on ran and the
    // box was not merely ticked.
    EXPECT_EQ(stored(), QStringLiteral("1"));
    EXPECT_EQ(page.caption(Output::Playlist), TR::TRLeftDeckOutput());
    EXPECT_TRUE(window.steps.endsWith(QStringLiteral("cue")));
}

}  // namespace
