// The application's own menu commands on a double of the main window: Quit and Close Window,
// the administration gate of the library tools, the Playback transport, the presentation-
// remote key mode and its setting, full screen by the item's text, the product's pages, the
// tag update over a library that changes meanwhile, and the enabling that leaves an item
// without a handler disabled.
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QTemporaryDir>
#include <QUrl>

#include "../library/RotationTestSupport.h"
#include "MenuFixture.h"
#include "app/menus/AppMenuHandlers.h"
#include "core/SettingsIds.h"
#include "core/UiServices.h"
#include "core/ZuPreferences.h"
#include "core/encodedecode_settings.h"
#include "core/encodedecode_state.h"
#include "library/zuDbMod.h"
#include "support/AnsweringAlert.h"
#include "tools/ProductSite.h"
#include "tools/wait1.h"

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

// The tags are written record by record in title order, the main loop running between them;
// the count is read again at every step, so a library that shrinks meanwhile ends the run
// early and the progress counts against what is left.
TEST_F(AppMenuHandlersTest, UpdateTagsReadsTheTrackCountAtEveryStep) {
    gate.open = true;
    AnsweringAlert alert(2);  // OK
    ScopedSeam<encodedecode::AlertService> alertSeam{&alert};
    auto owned = std::make_unique<RotationTestDb>();
    RotationTestDb& db = *owned;
    std::vector<zuDb::Index> records;
    for (int i = 0; i < 25; ++i)
        records.push_back(db.add(QStringLiteral("A"), {}, QStringLiteral("/gone/t%1.mp3").arg(i)));
    db.sortDatabase(-1);
    zuDbMod::setZuData(std::move(owned));
    struct Forget {
        ~Forget() { zuDbMod::setZuData(nullptr); }
    } forget;
    ASSERT_EQ(db.trackCount(), 25);
    QStringList shown;
    mainWindow.onMainloop = [&] {
        shown << wait1::instance().imptext()->text();
        if (mainWindow.mainloops != 12) return;
        for (int i = 0; i < 5; ++i) db.clearRecord(records[static_cast<size_t>(i)], 0);
        db.clearEmptyRecords();
    };
    EXPECT_FALSE(AppMenuHandlers::FileUpdateResourceTags_Action());
    EXPECT_EQ(alert.shown.size(), 1);
    EXPECT_EQ(mainWindow.mainloops, 20);
    EXPECT_EQ(shown[10], QStringLiteral("Updating Tags: 40%"));  // record 10 of 25
    EXPECT_EQ(wait1::instance().imptext()->text(), QStringLiteral("Updating Tags: 100%"));
    EXPECT_FALSE(wait1::instance().isVisible());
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

// The item's own text decides: "Exit Full Screen" leaves full screen, any other enters it;
// the enabling pass then retitles the item from the window's state.
TEST_F(AppMenuHandlersTest, FullScreenGoesByTheItemsText) {
    QAction* item = menu.item(QStringLiteral("AppleFullScreen"));
    for (const QString& text : {QStringLiteral("Exit Full Screen"),
                                QStringLiteral("Enter Full Screen"), QStringLiteral("Other")}) {
        item->setText(text);
        mainWindow.calls.clear();
        EXPECT_FALSE(AppMenuHandlers::AppleFullScreen_Action(menu));
        EXPECT_EQ(mainWindow.calls,
                  QStringList{text == QLatin1String("Exit Full Screen") ? "FullScreenMode(false)"
                                                                        : "FullScreenMode(true)"})
            << text.toStdString();
    }
    menu.enableItems();
    EXPECT_EQ(item->text(), QStringLiteral("Enter Full Screen"));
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
