// The two automation switches on their own: automatic mode (button, menu tick, lights,
// stored setting, redraws) and the rules switch (button, menu, play-log line, check, setting).
#include <gtest/gtest.h>

#include <QStringList>

#include "mainwindow/rules/AutomaticMode.h"
#include "mainwindow/rules/RulesSwitch.h"

namespace {

// The setters write the same plain fields that buttonValue and autoTrimActive read, so a second
// click meets the state the first one left. lights and stored are appended to and not overwritten,
// which lets a test check the order and number of calls.
struct RulesAutoPorts final : rules::AutomaticModePorts {
    bool button = false, menu = false, flag = false, defseg = false, trimWhenOn = true;
    QStringList lights, stored;
    int redraws = 0;
    bool buttonValue() const override { return button; }
    void setButtonValue(bool on) override { button = on; }
    void setMenuChecked(bool on) override { menu = on; }
    void setAutoSegIsOn(bool on) override { flag = on; }
    void sendDac3(const QString& hex) override { lights << hex; }
    void storeAutoSegueOff(const QString& value) override { stored << value; }
    // The answer depends on flag, so with trimWhenOn left true it turns true once
    // setAutoSegIsOn(true) has been called, and not before.
    bool autoTrimActive() override { return flag && trimWhenOn; }
    void setDefsegVisible(bool visible) override { defseg = visible; }
    void redrawDecks() override { ++redraws; }
};

struct RulesSwitchRecorder final : rules::RulesSwitchPorts {
    bool button = false, menu = false, startup = false;
    QStringList log, stored;
    int checks = 0;
    void setButtonValue(bool on) override { button = on; }
    void setMenuChecked(bool on) override { menu = on; }
    void writeLogLine(const QString& line) override { log << line; }
    void runCheck() override { ++checks; }
    // A repeated store adds another entry, so an unwanted second write would show up as a longer
    // list.
    void storeRulesEnabled(const QString& value) override { stored << value; }
    bool startingUp() const override { return startup; }
};

}  // namespace

TEST(RulesAutomaticMode, EachSwitchFlipsEverythingThatShowsIt) {
    RulesAutoPorts p;
    rules::automaticmode::autoseg_click(p);
    EXPECT_TRUE(p.button && p.menu && p.flag && p.defseg);
    EXPECT_EQ(p.lights, (QStringList{"70 1A 08", "70 1B 08"}));
    // The lists still hold the first click's entries, so the expected lights begin with the same
    // two strings again. The stored value runs opposite to the mode: "0" after switching on, "1"
    // after switching off.
    rules::automaticmode::autoseg_click(p);
    EXPECT_FALSE(p.button || p.menu || p.flag || p.defseg);
    EXPECT_EQ(p.lights, (QStringList{"70 1A 08", "70 1B 08", "70 0A 08", "70 0B 08"}));
    EXPECT_EQ(p.stored, (QStringList{"0", "1"}));
    EXPECT_EQ(p.redraws, 2);
}

TEST(RulesAutomaticMode, TheButtonDecidesTheDirection) {
    RulesAutoPorts p;
    p.button = true;  // lit, flag not yet set: the switch turns it off
    p.flag = true;
    p.trimWhenOn = false;
    rules::automaticmode::autoseg_click(p);
    EXPECT_FALSE(p.flag);
    EXPECT_EQ(p.stored, QStringList{"1"});
}

TEST(RulesSwitchTest, TwoClicksFromOffRunOneCheckAndLogBothLines) {
    RulesSwitchRecorder p;
    rules::RulesSwitch s;
    s.setRulesEnabled(true, p);
    EXPECT_TRUE(p.button && p.menu);
    s.setRulesEnabled(false, p);
    EXPECT_FALSE(p.button || p.menu);
    // One check for two changes: switching on runs it, switching off does not.
    EXPECT_EQ(p.checks, 1);
    EXPECT_EQ(p.log, (QStringList{"Rules Turned On", "Rules Turned Off"}));
    EXPECT_EQ(p.stored, (QStringList{"1", "0"}));
}

TEST(RulesSwitchTest, SettingTheSameStateDoesNothingAndStartUpWritesNoLogLine) {
    RulesSwitchRecorder p;
    rules::RulesSwitch s;
    // A new switch is already off, so this call changes nothing and stores nothing.
    s.setRulesEnabled(false, p);
    EXPECT_TRUE(p.stored.isEmpty());
    p.startup = true;
    // Start-up silences the log line alone; the check still runs, and the repeated call below
    // leaves its count at 1.
    s.setRulesEnabled(true, p);
    EXPECT_TRUE(p.log.isEmpty());
    EXPECT_EQ(p.checks, 1);
    s.setRulesEnabled(true, p);
    EXPECT_EQ(p.checks, 1);
}
