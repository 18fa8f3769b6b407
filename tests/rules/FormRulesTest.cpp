// The rules and automatic mode in the main window: the switches the menus and remote
// commands reach, the Auto and Rules buttons with their stored settings and menu ticks, and
// the rules timer running a check only while the rules are on.
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "app/menus/AppMenuHandlers.h"
#include "app/menus/Menu.h"
#include "app/menus/MenuMainWindow.h"
#include "controls/Timer.h"
#include "controls/ZuButton.h"
#include "controls/cPlaylistControl.h"
#include "core/SettingsIds.h"
#include "core/ZuPreferences.h"
#include "core/encodedecode_settings.h"
#include "core/encodedecode_state.h"
#include "mainwindow/form1.h"
#include "mainwindow/rules/FormRules.h"
#include "platform/Seam.h"

namespace {

QString stored(SettingsIds::Id id) { return encodedecode::resRead(id); }

// A settings store of the test's own, and the program's menu bar built.
class RulesMainWindow : public ::testing::Test {
  protected:
    QTemporaryDir home;
    std::unique_ptr<ZuPreferences> prefs;
    ZuPreferences* saved = encodedecode::ZuPrefs();
    void SetUp() override {
        encodedecode::resetSettingsStoreForTesting();
        prefs = std::make_unique<ZuPreferences>(QDir(home.path()).filePath("prefs.ini"));
        prefs->Init();
        encodedecode::setZuPrefs(prefs.get());
        Menu::instance();
    }
    void TearDown() override {
        encodedecode::setZuPrefs(saved);
        encodedecode::resetSettingsStoreForTesting();
    }
};

bool checked(const char* item) {
    QAction* action = Menu::instance().item(QString::fromLatin1(item));
    return action && action->isChecked();
}

}  // namespace

TEST_F(RulesMainWindow, MenusAndRemoteCommandsSwitchTheRulesThroughTheWindow) {
    {
        form1 window;
        AutomationSwitches& switches = Seam<AutomationSwitches>::get();
        ASSERT_EQ(&switches, static_cast<AutomationSwitches*>(&window.rules()));
        AppMenuHandlers::PlaylistRulesOn_Action();
        EXPECT_TRUE(switches.RulesEnabled());
        EXPECT_TRUE(window.rulesToggle()->value());
        EXPECT_TRUE(checked("PlaylistRulesOn"));
        EXPECT_EQ(stored(SettingsIds::RulesEnabled), QStringLiteral("1"));
        window.rulesToggle_MouseUp();
        EXPECT_FALSE(switches.RulesEnabled());
        EXPECT_FALSE(checked("PlaylistRulesOn"));
        EXPECT_EQ(stored(SettingsIds::RulesEnabled), QStringLiteral("0"));

        AppMenuHandlers::PlaylistEventsOn_Action();
        EXPECT_TRUE(switches.EventsEnable());
        EXPECT_TRUE(window.eventsToggle()->value());
    }
    EXPECT_FALSE(Seam<AutomationSwitches>::isInstalled());
}

TEST_F(RulesMainWindow, AutoButtonSwitchesAutomaticModeAndStoresItInverted) {
    form1 window;
    const bool before = window.AutoSegIsOn;
    window.autoseg()->setValue(before);
    QTest::mouseClick(window.autoseg(), Qt::LeftButton);
    EXPECT_EQ(window.AutoSegIsOn, !before);
    EXPECT_EQ(window.autoseg()->value(), !before);
    EXPECT_EQ(checked("PlaylistAutoseg"), !before);
    EXPECT_EQ(stored(SettingsIds::AutoSegueOff),
              before ? QStringLiteral("1") : QStringLiteral("0"));
    window.autoseg_click();
    EXPECT_EQ(window.AutoSegIsOn, before);
    EXPECT_EQ(stored(SettingsIds::AutoSegueOff),
              before ? QStringLiteral("0") : QStringLiteral("1"));
}

TEST_F(RulesMainWindow, TheRulesTimerChecksThePlaylistOnlyWhileTheRulesAreOn) {
    form1 window;
    ZuList& list = *window.cPlaylist()->list();
    const auto warn = [&list] {
        list.RuleWarnings[1] = {QStringLiteral("earlier"), QStringLiteral("5")};
    };
    warn();
    emit window.RulesCheck()->Action();
    EXPECT_EQ(list.RuleWarnings[1][0], QStringLiteral("earlier"));  // rules off
    window.rules().setRulesEnabled(true);                           // runs a check at once
    EXPECT_TRUE(list.RuleWarnings[1][0].isEmpty());
    warn();
    emit window.RulesCheck()->Action();
    EXPECT_TRUE(list.RuleWarnings[1][0].isEmpty());
    EXPECT_FALSE(window.rulesSemaphore);
}

TEST_F(RulesMainWindow, ScriptsControllersAndEventsSwitchAutomaticModeOnlyWhenAsked) {
    form1 window;
    AutomationSwitches& switches = Seam<AutomationSwitches>::get();
    const bool start = window.AutoSegIsOn;
    window.autoseg()->setValue(start);
    switches.setAutoSeg(start);  // the mode it already has: nothing written
    EXPECT_TRUE(stored(SettingsIds::AutoSegueOff).isEmpty());
    switches.setAutoSeg(!start);
    EXPECT_EQ(switches.AutoSegIsOn(), !start);

    window.rules().autoSegToggleFromController(0);  // a key release
    EXPECT_EQ(window.AutoSegIsOn, !start);
    window.rules().autoSegToggleFromController(127);
    EXPECT_EQ(window.AutoSegIsOn, start);

    if (window.AutoSegIsOn) window.autoseg_click();
    window.rules().afterEventsStartedPlaylist();
    EXPECT_TRUE(window.AutoSegIsOn);
    window.rules().afterEventsStartedPlaylist();
    EXPECT_TRUE(window.AutoSegIsOn);
    EXPECT_EQ(stored(SettingsIds::AutoSegueOff), QStringLiteral("0"));
}
