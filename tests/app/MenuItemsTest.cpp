// Named access to the menu bar's items: every named item is found wherever it lies (titles,
// submenus, separators), with its kind, and two lookups reach one item; the Playback, Video
// and Help menus hold their items with their keys.
#include <gtest/gtest.h>

#include <QAction>
#include <QKeySequence>
#include <QMenu>

#include "app/menus/Menu.h"
#include "app/menus/MenuItems.h"
#include "core/RuntimeException.h"
#include "core/TR.h"

namespace {

// Turns the KELVARA_MENU_ITEMS list into a table of strings and checks the menuitems accessors
// against it. The first two tests work on the shared Menu::instance(), so what they change there
// is still changed for later tests in the process. The last test builds a Menu of its own and
// compares three menus with literal tables by position, so a moved, added or dropped item needs
// the same change in its table.
#define KELVARA_MENU_ITEM_NAME(name) #name,
// The # operator makes each list entry a string literal and the macro adds a comma. An array
// initializer accepts the trailing comma, so the table follows the list with no upkeep.
const char* const kNamed[] = {KELVARA_MENU_ITEMS(KELVARA_MENU_ITEM_NAME)};
#undef KELVARA_MENU_ITEM_NAME

TEST(MenuItems, EveryNamedItemIsFoundWithItsKind) {
    Menu::instance();
    // Pins the length of the list. The loop below would pass just as well over a shorter list, so
    // an entry lost by accident shows only here.
    EXPECT_EQ(std::size(kNamed), 88u);
    for (const char* name : kNamed) {
        SCOPED_TRACE(name);
        QAction* action = nullptr;
        // A fatal assertion, because action is still null after a throw and the next line
        // dereferences it.
        ASSERT_NO_THROW(action = &menuitems::item(QString::fromLatin1(name)));
        EXPECT_EQ(action->objectName(), QLatin1String(name));
    }
    EXPECT_EQ(menuitems::kindOf(menuitems::FileQuit()), MenuItemKind::Quit);
    EXPECT_EQ(menuitems::kindOf(menuitems::FilePreferences()), MenuItemKind::Prefs);
    // The Apple kind goes with the item's place, not its form: a separator has it as well as the
    // commands.
    for (QAction* apple :
         {&menuitems::AppleAboutKelvara(), &menuitems::AppleCheckForUpdates(),
          &menuitems::AppleCheckForUpdatesSeperator(), &menuitems::AppleFullScreen()})
        EXPECT_EQ(menuitems::kindOf(*apple), MenuItemKind::Apple);
    EXPECT_EQ(menuitems::kindOf(menuitems::SortByBPDescending()), MenuItemKind::Item);
    // An unknown name throws here, whereas Menu::item returns a null pointer for one.
    EXPECT_THROW(menuitems::item(QStringLiteral("NoSuchItem")), RuntimeException);
}

TEST(MenuItems, TwoLookupsReachOneItem) {
    Menu::instance();
    menuitems::AppleFullScreen().setText(TR::TRExitFullScreen());
    EXPECT_EQ(menuitems::AppleFullScreen().text(), TR::TRExitFullScreen());
    // Only a checkable action can be checked, so this has to come before setChecked.
    menuitems::VideoOnlyShowAmbient().setCheckable(true);
    menuitems::VideoOnlyShowAmbient().setChecked(true);
    EXPECT_TRUE(menuitems::VideoOnlyShowAmbient().isChecked());
    // The item belongs to the shared menu, so the tick, and below it the text, are set back for
    // the tests that follow. The EXPECT checks above don't end the test, so this runs even after
    // one of them fails.
    menuitems::VideoOnlyShowAmbient().setChecked(false);
    menuitems::AppleFullScreen().setText(TR::TRFullScreen());
}

TEST(MenuItems, PlaybackVideoAndHelpItemsInOrderWithTheirKeys) {
    // A separate Menu, so texts and states set on the shared one can't show up in these
    // comparisons.
    Menu menu;
    struct Case {
        const char* menuName;
        std::vector<std::pair<const char*, const char*>> items;  // name, key ("" none)
    };
    const Case cases[] = {
        {"Playback",
         {{"PlaybackMixer", "Ctrl+M"},
          {"PlaybackSoundEffects", "Ctrl+Y"},
          {"playbackdivider1", ""},
          {"PlaybackPause", "Ctrl+6"},
          {"PlaybackRew", "Ctrl+7"},
          {"PlaybackFF", "Ctrl+8"},
          {"PlaybackEnd", "Ctrl+9"},
          // Super+digit is the desktops' own: Shift is added.
          {"PlaybackSelectCurrentDeck", "Shift+Meta+1"},
          {"PlaybackSelectNextDeck", "Shift+Meta+2"},
          {"UntitledMenu4", ""},
          {"PlaybackVolumeUp", "Ctrl++"},
          {"PlaybackVolumeDown", "Ctrl+-"},
          {"PlaybackMicOnOff", "Ctrl+Alt+,"},
          {"PlaybackAnnounceSelection", "Ctrl+Shift+A"},
          {"PlaybackUseKeynoteShorcuts", ""}}},
        {"videomenu",
         {{"VideoOnWithVideoTrack", "Ctrl+`"},
          {"VideoAlwaysOn", "Ctrl+Alt+`"},
          {"VideoAlwaysOff", "Ctrl+Meta+`"},
          {"VideoOnlyShowAmbient", "Ctrl+Shift+`"},
          {"UntitledMenu3", ""},
          {"VideoHalfSize", "Ctrl+0"},
          {"VideoNativeSize", "Ctrl+1"},
          {"VideoDoubleSize", "Ctrl+2"},
          {"VideoFixedSize360p", "Ctrl+3"},
          {"VideoFixedSize720p", "Ctrl+Alt+3"},
          {"VideoFixedSize1080p", "Ctrl+Meta+3"},
          {"VideoFullScreen", "Ctrl+4"},
          {"VideoFullScreenStretch", "Ctrl+Alt+4"},
          {"VideoFullScreenZoomCrop", "Ctrl+Meta+4"},
          {"UntitledMenu2", ""},
          {"VideoHideMenubarWhenFull", ""},
          {"UntitledSeparator", ""},
          {"VideoAmbientPlaylist", ""},
          {"VideoOverlayOptions", ""}}},
        {"myHelpMenu",
         {{"HelpOnlineManual", ""},
          {"HelpKeyboardShortcuts", ""},
          {"HelpCheckForUpdates", ""},
          {"HelpReleaseNotes", ""},
          {"UntitledMenu1", ""},
          {"HelpKelvaraFAQ", ""},
          {"HelpTechSupport", ""},
          {"HelpReviewontheAppStore", ""},
          {"HelpVisitKelvara", ""},
          {"AppleAboutKelvara", ""},
          {"AppleAboutKelvaraSeperator", ""},
          {"AppleCheckForUpdates", ""},
          {"AppleCheckForUpdatesSeperator", ""},
          {"AppleFullScreen", "Ctrl+Meta+F"},
          {"FilePreferences", ""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.menuName);
        const QList<QAction*> actions = menu.menu(QString::fromLatin1(c.menuName))->actions();
        // Separators count as actions. The check is fatal because the loop uses the action's
        // position as an index into c.items, and a longer menu would read past its end.
        ASSERT_EQ(actions.size(), qsizetype(c.items.size()));
        for (qsizetype i = 0; i < actions.size(); ++i) {
            const auto& [name, key] = c.items[std::size_t(i)];
            EXPECT_EQ(actions[i]->objectName(), QLatin1String(name));
            // An empty key text parses to an empty QKeySequence, which equals the shortcut of an
            // action without one, so separators need no case of their own. Sequences are compared
            // by key and modifiers, so the order in which a row writes its modifiers doesn't
            // matter.
            EXPECT_EQ(actions[i]->shortcut(), QKeySequence::fromString(QLatin1String(key)))
                << name << " " << actions[i]->shortcut().toString().toStdString();
        }
    }
    // The store review has no place here: built hidden.
    EXPECT_FALSE(menu.item(QStringLiteral("HelpReviewontheAppStore"))->isVisible());
    // The menu shows one Check for Updates: the application menu's copy stays hidden.
    QStringList shown;
    // Hidden actions are left out, so entries that are neighbours in shown are neighbours on the
    // screen.
    for (const QAction* action : menu.menu(QStringLiteral("myHelpMenu"))->actions())
        if (action->isVisible())
            shown << (action->isSeparator() ? QStringLiteral("-") : action->text());
    EXPECT_EQ(shown.count(QStringLiteral("Check for Updates...")), 1)
        << shown.join(u'|').toStdString();
    // No two separators follow each other among the shown items.
    EXPECT_FALSE(shown.join(u'|').contains(QStringLiteral("-|-")))
        << shown.join(u'|').toStdString();
    EXPECT_FALSE(menu.item(QStringLiteral("HelpVisitKelvara"))->text().isEmpty());
    EXPECT_EQ(menu.item(QStringLiteral("VideoOverlayOptions"))->text(),
              QStringLiteral("Overlay Options..."));
}

}  // namespace
