// The rules and automatic mode in the main window: the switches the menus and remote
// commands reach, the Auto and Rules buttons with their stored settings and menu ticks, and
// the rules timer running a check only while the rules are on.
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "RulesFixture.h"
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
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "logging/playlog/PlayLog.h"
#include "logging/report1.h"
#include "mainwindow/form1.h"
#include "mainwindow/rules/FormRules.h"
#include "platform/Seam.h"

namespace {

// Reads through the settings store itself, so an expectation on it proves that the value was
// written there and not merely held by the window.
QString stored(SettingsIds::Id id) { return encodedecode::resRead(id); }

// A settings store of the test's own, and the program's menu bar built.
class RulesMainWindow : public ::testing::Test {
  protected:
    // Members are destroyed in reverse order, so prefs goes before the folder that holds its
    // prefs.ini.
    QTemporaryDir home;
    std::unique_ptr<ZuPreferences> prefs;
    // Taken while the fixture is constructed, before SetUp puts the test's own store in place;
    // TearDown hands this pointer back.
    ZuPreferences* saved = encodedecode::ZuPrefs();
    void SetUp() override {
        encodedecode::resetSettingsStoreForTesting();
        prefs = std::make_unique<ZuPreferences>(QDir(home.path()).filePath("prefs.ini"));
        prefs->Init();
        encodedecode::setZuPrefs(prefs.get());
        // The call is made for its effect: the tick tests look items up in this menu, so it is
        // created before a window exists.
        Menu::instance();
    }
    void TearDown() override {
        // setZuPrefs was given a raw pointer to an object that prefs owns. It has to be replaced
        // here, because prefs is destroyed together with the fixture after TearDown.
        encodedecode::setZuPrefs(saved);
        encodedecode::resetSettingsStoreForTesting();
    }
};

// An item the menu does not have reads as unchecked. An expected false therefore proves something
// just where the same name has also been seen ticked, as in the tests below.
bool checked(const char* item) {
    QAction* action = Menu::instance().item(QString::fromLatin1(item));
    return action && action->isChecked();
}

}  // namespace

TEST_F(RulesMainWindow, MenusAndRemoteCommandsSwitchTheRulesThroughTheWindow) {
    {
        // The window lives in a block of its own so that it is gone when the last line checks that
        // no AutomationSwitches is installed any more.
        form1 window;
        AutomationSwitches& switches = Seam<AutomationSwitches>::get();
        // The seam must hand out this window's own rules object. The cast makes both sides
        // pointers to the same base before the addresses are compared.
        ASSERT_EQ(&switches, static_cast<AutomationSwitches*>(&window.rules()));
        AppMenuHandlers::PlaylistRulesOn_Action();
        EXPECT_TRUE(switches.RulesEnabled());
        EXPECT_TRUE(window.rulesToggle()->value());
        EXPECT_TRUE(checked("PlaylistRulesOn"));
        EXPECT_EQ(stored(SettingsIds::RulesEnabled), QStringLiteral("1"));
        // The same state is now changed from the button's side, and the menu tick and the stored
        // value must follow just as they did for the menu action.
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
    // The button's value decides which way a click goes, so it is first brought in line with the
    // window's flag, whatever that is at the start.
    window.autoseg()->setValue(before);
    QTest::mouseClick(window.autoseg(), Qt::LeftButton);
    EXPECT_EQ(window.AutoSegIsOn, !before);
    EXPECT_EQ(window.autoseg()->value(), !before);
    EXPECT_EQ(checked("PlaylistAutoseg"), !before);
    // With before false, the click switches the mode on and "0" is stored; the second call
    // switches it off and stores "1". With before true the two values come the other way round.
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
    // Plants a warning at position 1 that a check would clear. If "earlier" survives, no check
    // ran; if it is gone, one did.
    const auto warn = [&list] {
        list.RuleWarnings[1] = {QStringLiteral("earlier"), QStringLiteral("5")};
    };
    warn();
    // The timer's signal is emitted by hand, so the test neither waits for an interval nor depends
    // on the timer running.
    emit window.RulesCheck()->Action();
    EXPECT_EQ(list.RuleWarnings[1][0], QStringLiteral("earlier"));  // rules off
    window.rules().setRulesEnabled(true);                           // runs a check at once
    EXPECT_TRUE(list.RuleWarnings[1][0].isEmpty());
    warn();
    emit window.RulesCheck()->Action();
    EXPECT_TRUE(list.RuleWarnings[1][0].isEmpty());
    // The window's guard must be down again after a check, since a pass that finds it raised does
    // nothing.
    EXPECT_FALSE(window.rulesSemaphore);
}

TEST_F(RulesMainWindow, ScriptsControllersAndEventsSwitchAutomaticModeOnlyWhenAsked) {
    form1 window;
    AutomationSwitches& switches = Seam<AutomationSwitches>::get();
    const bool start = window.AutoSegIsOn;
    window.autoseg()->setValue(start);
    switches.setAutoSeg(start);  // the mode it already has: nothing written
    // SetUp gave the test a store of its own, so an empty value here means that nothing was
    // written by the call above.
    EXPECT_TRUE(stored(SettingsIds::AutoSegueOff).isEmpty());
    switches.setAutoSeg(!start);
    EXPECT_EQ(switches.AutoSegIsOn(), !start);

    window.rules().autoSegToggleFromController(0);  // a key release
    EXPECT_EQ(window.AutoSegIsOn, !start);
    // A value of 127 toggles while 0 is ignored, so pressing and releasing a key changes the mode
    // once and not twice.
    window.rules().autoSegToggleFromController(127);
    EXPECT_EQ(window.AutoSegIsOn, start);

    // Switches the mode off first if needed, so the next call really has to turn it on. The call
    // after that shows that it sets the mode and does not toggle it.
    if (window.AutoSegIsOn) window.autoseg_click();
    window.rules().afterEventsStartedPlaylist();
    EXPECT_TRUE(window.AutoSegIsOn);
    window.rules().afterEventsStartedPlaylist();
    EXPECT_TRUE(window.AutoSegIsOn);
    EXPECT_EQ(stored(SettingsIds::AutoSegueOff), QStringLiteral("0"));
}

TEST_F(RulesMainWindow, ACheckComparesThePlaylistWithThePlayLogAndTheLibrary) {
    auto owned = std::make_unique<zuDb>();
    zuDb& db = *owned;
    // Ownership passes to zuDbMod here. The reference db stays usable until setZuData(nullptr) at
    // the end, which comes after the window's block has closed.
    zuDbMod::setZuData(std::move(owned));
    const char* artists[] = {"Band X", "Band X", "Band Y"};
    for (const char* artist : artists) {
        // The records come out as 1, 2 and 3 in this new library; the restriction and the playlist
        // rows below rely on those numbers.
        const std::int64_t r = db.newRecord();
        db.artist(r, 0, QString::fromLatin1(artist));
        db.title(r, 0, QStringLiteral("Song %1").arg(r));
        db.categories(r, 0, QStringLiteral("Rock"));
    }
    // The third track may play only on days long past.
    db.restrictDateEnabled(3, 0, true);
    // The start is given without seconds and the stop with them; the report must show both as
    // short dates.
    db.restrictDateStart(3, 0, QStringLiteral("2001-01-01 00:00"));
    db.restrictDateStop(3, 0, QStringLiteral("2001-01-31 00:00:00"));
    encodedecode::resWrite(QStringLiteral("1"), SettingsIds::ArtistSeparationOn, {}, true);
    encodedecode::resWrite(QStringLiteral("30"), SettingsIds::ArtistSeparationMinutes, {}, true);
    // This is the play log's own list, shared through its instance, so the line added here would
    // reach later tests if it were not cleared at the end.
    QStringList& history = PlayLog::instance().rulesLogData();
    history << rulestest::rulesLogLine(QDateTime::currentDateTime().addSecs(-300), "Song 1",
                                       "Band X");
    {
        form1 window;
        ZuList& list = *window.cPlaylist()->list();
        for (std::int64_t r : {1, 2, 3}) list.addRow(r, false);
        // Row 1 is now the one on air, which puts record 2 at position 1 and record 3 at position
        // 2. Record 2 clashes with the play of Band X 300 seconds ago, well inside the 30 minutes
        // set above.
        list.cueOffset = 1;
        window.rules().setRulesEnabled(true);
        EXPECT_TRUE(list.RuleWarnings[1][0].startsWith(
            QStringLiteral("Band X or related artist played within ")));
        EXPECT_EQ(list.RuleWarnings[1][1], QStringLiteral("2"));
        // Three rows were added and record 3 was taken out, although the rules are in their warn
        // mode here: its dates ended in 2001.
        EXPECT_EQ(list.listCount, 2);  // the restricted track is gone
        EXPECT_TRUE(report1::instance().text().contains(
            QStringLiteral("Song 3 / Band Y\u201D\nhas a restricted play date set from: ") +
            QLocale().toString(QDate(2001, 1, 1), QLocale::ShortFormat) + QStringLiteral(" to ") +
            QLocale().toString(QDate(2001, 1, 31), QLocale::ShortFormat)));
    }
    history.clear();
    zuDbMod::setZuData(nullptr);
}
