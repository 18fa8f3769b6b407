// The application's own menu commands on a double of the main window: Quit and Close Window,
// the administration gate of the library tools, the Playback transport, the presentation-
// remote key mode and its setting, full screen by the window's state, the product's pages,
// and the enabling that leaves an item without a handler disabled.
#include <gtest/gtest.h>

#include <QAction>
#include <QTemporaryDir>
#include <QUrl>

#include "MenuFixture.h"
#include "app/menus/AppMenuHandlers.h"
#include "core/SettingsIds.h"
#include "core/UiServices.h"
#include "core/ZuPreferences.h"
#include "core/encodedecode_settings.h"
#include "core/encodedecode_state.h"
#include "tools/ProductSite.h"

namespace {

class GateDouble : public encodedecode::PreferencesServiceDefaults {
  public:
    bool isAdminModeElseShowLogin() override {
        ++asked;
        return open;
    }
    bool open = false;
    int asked = 0;
};

class AppMenuHandlersTest : public MenuFixture, public ::testing::Test {
  protected:
    AppMenuHandlersTest() {
        ApplicationAddMenuHandlers(menu);
        mainWindow.shown = &window;
    }
    void choose(const char* name) {
        menu.enableItems();
        menu.item(QString::fromUtf8(name))->trigger();
    }
    GateDouble gate;
    ScopedSeam<encodedecode::PreferencesService> gateSeam{&gate};
};

TEST_F(AppMenuHandlersTest, QuitClosesTheMainWindowOnlyWhileItsItemIsEnabled) {
    window.show();
    menu.item(QStringLiteral("FileQuit"))->setEnabled(false);
    EXPECT_FALSE(AppMenuHandlers::FileQuit_Action(menu));
    EXPECT_TRUE(window.isVisible());

    choose("FileQuit");  // enabled by its handler, as Ctrl+Q finds it
    EXPECT_FALSE(window.isVisible());
}

TEST_F(AppMenuHandlersTest, CloseWindowIsLeftToTheWindowsThatCanClose) {
    menu.enableItems();
    EXPECT_FALSE(enabled("FileCloseWindow"));  // the main window has no closing of its own
    EXPECT_FALSE(AppMenuHandlers::FileCloseWindow_Action());
}

TEST_F(AppMenuHandlersTest, GuardedToolsDoNothingButAskWhileTheModeIsClosed) {
    EXPECT_TRUE(AppMenuHandlers::FileScanforMissingFiles_Action());
    EXPECT_TRUE(AppMenuHandlers::FileSelectUserDataFolder_Action());
    EXPECT_TRUE(AppMenuHandlers::FileUpdateResourceTags_Action());
    EXPECT_EQ(gate.asked, 3);
}

TEST_F(AppMenuHandlersTest, PlaybackTransportReachesTheMainWindowFromAnyWindow) {
    QWidget preferences;
    front = &preferences;
    for (const char* item :
         {"PlaybackPause", "PlaybackRew", "PlaybackFF", "PlaybackEnd", "PlaybackMixer"})
        choose(item);
    EXPECT_EQ(mainWindow.calls, (QStringList{"PlayPauseBreak", "rewind_click", "fastforward_click",
                                             "playcurend_click", "mixer_click"}));
}

TEST_F(AppMenuHandlersTest, KeynoteShortcutsFlipTheirMarkAndStoreIt) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    encodedecode::resetSettingsStoreForTesting();
    ZuPreferences prefs(dir.filePath(QStringLiteral("prefs.ini")));
    prefs.Init();
    encodedecode::setZuPrefs(&prefs);
    struct Restore {
        ~Restore() {
            encodedecode::setZuPrefs(nullptr);
            encodedecode::resetSettingsStoreForTesting();
        }
    } restore;
    const bool before = menu.item(QStringLiteral("PlaybackUseKeynoteShorcuts"))->isChecked();
    const auto stored = [] {
        return encodedecode::resRead(SettingsIds::PresentationRemoteShortcuts);
    };
    choose("PlaybackUseKeynoteShorcuts");
    EXPECT_EQ(stored(), before ? QStringLiteral("False") : QStringLiteral("True"));
    choose("PlaybackUseKeynoteShorcuts");
    EXPECT_EQ(stored(), before ? QStringLiteral("True") : QStringLiteral("False"));
    EXPECT_EQ(menu.item(QStringLiteral("PlaybackUseKeynoteShorcuts"))->isChecked(), before);
}

// The window's state decides, even when the item's text says otherwise.
TEST_F(AppMenuHandlersTest, FullScreenGoesByTheWindowsState) {
    menu.item(QStringLiteral("AppleFullScreen"))->setText(QStringLiteral("Exit Full Screen"));
    EXPECT_FALSE(AppMenuHandlers::AppleFullScreen_Action());
    EXPECT_EQ(mainWindow.calls, QStringList{"FullScreenMode(true)"});
    menu.enableItems();
    EXPECT_EQ(menu.item(QStringLiteral("AppleFullScreen"))->text(),
              QStringLiteral("Enter Full Screen"));
}

TEST_F(AppMenuHandlersTest, ProductPagesAndSupportMailOpenOutside) {
    QList<QUrl> opened;
    productsite::setPageOpenerForTesting([&opened](const QUrl& url) { opened << url; });
    choose("HelpKelvaraFAQ");  // bound as helpKelvaraFAQ
    choose("HelpVisitKelvara");
    choose("HelpTechSupport");
    productsite::setPageOpenerForTesting(nullptr);
    ASSERT_EQ(opened.size(), 3);
    EXPECT_EQ(opened[0].path(), QStringLiteral("/faq"));
    EXPECT_EQ(opened[0].host(), productsite::host());
    EXPECT_EQ(opened[1].host(), productsite::host());
    EXPECT_EQ(opened[2].scheme(), QStringLiteral("mailto"));
}

TEST_F(AppMenuHandlersTest, TheEnablingSkipsItemsWithoutAHandler) {
    menu.enableItems();
    for (const char* name :
         {"PlaybackEnd", "PlaybackFF", "PlaybackPause", "PlaybackRew", "PlaybackMixer",
          "VideoAlwaysOn", "VideoNativeSize", "AppleAboutKelvara", "AppleFullScreen",
          "HelpOnlineManual", "HelpTechSupport", "HelpVisitKelvara", "FileQuit",
          "LibraryToolsLogMerge"})
        EXPECT_TRUE(enabled(name)) << name;
    // Their work is the main window's, absent here, or not in the program yet: disabled
    // rather than doing nothing.
    for (const char* name : {"PlaybackVolumeUp", "PlaybackVolumeDown", "PlaybackMicOnOff",
                             "PlaybackSoundEffects", "FileExportLibrary"})
        EXPECT_FALSE(enabled(name)) << name;
}

}  // namespace
