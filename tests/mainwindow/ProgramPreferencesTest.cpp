// The preferences' Advanced and Views options on the program as main() builds it: a change
// in the preferences window reaches the main window's own lists, flags and meters at once.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>

#include "app/DarkAppearance.h"
#include "categories/CatBrowserControl.h"
#include "controls/ItemRowLook.h"
#include "controls/SkinColor.h"
#include "controls/ZuList.h"
#include "controls/ZuListBox.h"
#include "controls/Zuvu.h"
#include "controls/cPlaylistControl.h"
#include "core/SettingsIds.h"
#include "core/UiServices.h"
#include "core/ZuPreferences.h"
#include "core/encodedecode_settings.h"
#include "core/encodedecode_state.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "logging/logwindow/log1.h"
#include "mainwindow/Program.h"
#include "mainwindow/form1.h"
#include "mainwindow/logwindow/FormLogWindow.h"
#include "mainwindow/media/FormSoundEffects.h"
#include "mainwindow/playlists/Form1OpenPlaylists.h"
#include "media/ambient/AmbientListBox.h"
#include "media/ambient/AmbientPlaylistControl.h"
#include "media/pads/PadListBox.h"
#include "media/pads/SoundEffects.h"
#include "platform/Seam.h"
#include "playback/AVEngine.h"
#include "playlists/pane/loadlist1.h"
#include "preferences/AdvancedPage.h"
#include "preferences/LoggingPage.h"
#include "preferences/PreferencesShell.h"
#include "preferences/PreferencesWindow.h"
#include "preferences/RulesPage.h"
#include "preferences/views/ListTextSizes.h"
#include "preferences/views/ViewsPage.h"
#include "support/OpenedProgram.h"
#include "support/ProgramOpening.h"
#include "support/WaitUntil.h"
#include "tools/folderview/folderViewControl.h"

namespace {

TEST(ProgramPreferences, AdvancedAndViewsChangesReachTheMainWindowAtOnce) {
    qputenv("KELVARA_AUDIO", "null");
    QTemporaryDir data;
    ASSERT_TRUE(data.isValid());
    programopening::useDataFolder(data);
    Program program;
    program.open();
    program.showMainWindow();
    form1* main = program.mainWindow();
    ASSERT_NE(main, nullptr);
    auto* shell = dynamic_cast<PreferencesShell*>(&Seam<encodedecode::PreferencesService>::get());
    ASSERT_NE(shell, nullptr);
    prefs::PreferencesWindow& w = shell->window();
    ZuList* library = main->cLibrary()->list();
    ZuList* playlist = main->cPlaylist()->list();

    QComboBox* size = w.views().ListFontSize();
    size->setCurrentIndex(size->findText(QStringLiteral("18")));
    EXPECT_EQ(library->fontsize, 18);
    EXPECT_EQ(playlist->fontsize, 18);

    // The lists without a row height of their own take theirs too: the compact lists the
    // compact row, the category names starting at their offset; the others the full row.
    size->setCurrentIndex(size->findText(QStringLiteral("12")));
    const prefs::ListTextSizes twelve =
        prefs::listTextSizesFor(12, prefs::measuredTextHeight(library->fontface, 12));
    ZuListBox* categories = main->CatBrowser->catList();
    EXPECT_EQ(categories->RowHeight(), 16);
    EXPECT_EQ(categories->ColumnAlignmentOffset(0), 15);
    EXPECT_EQ(categories->font().pointSize(), 11);
    ASSERT_NE(openPlaylists(), nullptr);
    EXPECT_EQ(openPlaylists()->files()->RowHeight(), 16);
    EXPECT_EQ(openPlaylists()->files1()->RowHeight(), 16);
    EXPECT_EQ(itemrowlook::rowHeight(main->folderView->list()), twelve.fullRowHeight);
    EXPECT_EQ(main->AmbientPlaylist->avList()->RowHeight(), twelve.fullRowHeight);
    EXPECT_EQ(main->AmbientPlaylist->avList()->font().pointSize(), 12);

    // The colour refresh reaches every pane, decks and mixer included, shown or not: the
    // hidden ambient pane takes the background derived from a new row colour.
    const SkinColor::Color bar = SkinColor::ListBarColor();
    SkinColor::setListBarColor(SkinColor::rgb(90, 20, 40));
    w.views().updateColorsRefresh();
    EXPECT_EQ(main->AmbientPlaylist->palette().color(QPalette::Window),
              SkinColor::toQColor(SkinColor::GlobalBackColor()));
    SkinColor::setListBarColor(bar);
    w.views().updateColorsRefresh();

    // The alternative engine's box switches the running player host at once.
    QCheckBox* engine = w.advanced().enableMP3Patch();
    engine->setChecked(true);
    EXPECT_TRUE(avengine::host().forceAVA);
    engine->setChecked(false);
    EXPECT_FALSE(avengine::host().forceAVA);

    w.views().displayrows()->setCurrentIndex(2);
    EXPECT_EQ(library->mode, 2);
    w.views().displayrowsPlist()->setCurrentIndex(1);
    EXPECT_EQ(playlist->mode, 1);

    w.views().ListReset()->click();
    EXPECT_EQ(library->fontface, "System");
    EXPECT_EQ(library->fontsize, 13);
    EXPECT_EQ(library->mode, 0);

    QCheckBox* confirmations = w.advanced().box(QStringLiteral("disdialogs"));
    confirmations->setChecked(true);
    confirmations->setChecked(false);
    EXPECT_TRUE(main->nodialogs);
    confirmations->setChecked(true);
    EXPECT_FALSE(main->nodialogs);

    QCheckBox* meters = w.advanced().box(QStringLiteral("disVU"));
    meters->setChecked(false);
    meters->setChecked(true);
    EXPECT_TRUE(main->displayVU);
    EXPECT_TRUE(main->vuMeter()->isVisibleTo(main));
    meters->setChecked(false);
    EXPECT_FALSE(main->displayVU);
    EXPECT_FALSE(main->vuMeter()->isVisibleTo(main));
    EXPECT_EQ(encodedecode::resRead(SettingsIds::LevelMetersOff), "1");

    // The media keys act from the box's change on, and the start-up reads the setting as on.
    QCheckBox* mediaKeys = w.advanced().enableMediaKeys();
    mediaKeys->setChecked(true);
    EXPECT_TRUE(main->startup.mediaKeys);
    EXPECT_GT(encodedecode::resRead(SettingsIds::MediaKeysOn).toDouble(), 0);
    mediaKeys->setChecked(false);
    EXPECT_FALSE(main->startup.mediaKeys);
    EXPECT_EQ(encodedecode::resRead(SettingsIds::MediaKeysOn), "0");

    // A change between the light and the dark appearance recolours the lists: the themed
    // controls that follow the colours hear of it.
    struct Receiver final : SkinColor::actionNotificationReceiver {
        int heard = 0;
        void PerformAction() override { ++heard; }
    } receiver;
    const SkinColor::ColorReceiverScope registered(&receiver);
    ASSERT_TRUE(waitUntil([&] { return receiver.heard > 0; }));
    receiver.heard = 0;
    appearance::apply(false);
    EXPECT_TRUE(waitUntil([&] { return receiver.heard > 0; }));
    appearance::apply(true);

    program.finish(0);
}

// A list text size stored by an earlier run reaches every list box at the opening, before the
// preferences window is ever made: the full size and row where the lists take them, the
// compact ones in the category browser, the open playlists and the pads.
TEST(ProgramPreferences, TheStoredListTextSizeReachesEveryListAtTheOpening) {
    qputenv("KELVARA_AUDIO", "null");
    QTemporaryDir data;
    ASSERT_TRUE(data.isValid());
    programopening::useDataFolder(data);
    {
        ZuPreferences store;
        store.Init();
        encodedecode::setZuPrefs(&store);
        encodedecode::resWrite(QStringLiteral("20"), SettingsIds::ListFontSize, QFileInfo(), true);
        encodedecode::setZuPrefs(nullptr);
        encodedecode::resetSettingsStoreForTesting();
    }
    Program program;
    form1* main = programopening::openAndShow(program);
    ASSERT_NE(main, nullptr);
    auto* shell = dynamic_cast<PreferencesShell*>(&Seam<encodedecode::PreferencesService>::get());
    ASSERT_NE(shell, nullptr);
    EXPECT_FALSE(shell->windowMade());
    ASSERT_EQ(main->cLibrary()->list()->fontsize, 20);
    const prefs::ListTextSizes twenty =
        prefs::listTextSizesFor(20, prefs::measuredTextHeight(QStringLiteral("System"), 20));
    ASSERT_EQ(twenty.compactSize, 16);

    ZuListBox* categories = main->CatBrowser->catList();
    EXPECT_EQ(categories->font().pointSize(), 16);
    EXPECT_EQ(categories->RowHeight(), twenty.compactRowHeight);
    EXPECT_EQ(categories->ColumnAlignmentOffset(0), twenty.categoryOffset);
    ASSERT_NE(openPlaylists(), nullptr);
    for (ZuListBox* list : {openPlaylists()->files(), openPlaylists()->files1()}) {
        EXPECT_EQ(list->font().pointSize(), 16);
        EXPECT_EQ(list->RowHeight(), twenty.compactRowHeight);
    }
    EXPECT_EQ(main->folderView->list()->font().pointSize(), 20);
    EXPECT_EQ(itemrowlook::rowHeight(main->folderView->list()), twenty.fullRowHeight);
    EXPECT_EQ(main->AmbientPlaylist->avList()->font().pointSize(), 20);
    EXPECT_EQ(main->AmbientPlaylist->avList()->RowHeight(), twenty.fullRowHeight);
    FormLogWindow* log = FormLogWindow::of(*main);
    ASSERT_NE(log, nullptr);
    EXPECT_EQ(log->logWindow().logbox()->font().pointSize(), 20);
    FormSoundEffects* pads = FormSoundEffects::of(*main);
    ASSERT_NE(pads, nullptr);
    EXPECT_EQ(pads->pads().ListBox1()->font().pointSize(), 16);
    EXPECT_EQ(pads->pads().ListBox1()->RowHeight(), twenty.compactRowHeight);
    program.finish(0);
}

// The desktop switching between light and dark: the application object asks for the colour
// refresh, which recolours the main window's panes from the theme colours (a hidden pane
// too), before and after the preferences window is made; the program stays dark.
TEST(ProgramPreferences, TheDesktopsAppearanceSwitchRecoloursThePanesAndTheProgramStaysDark) {
    qputenv("KELVARA_AUDIO", "null");
    QTemporaryDir data;
    ASSERT_TRUE(data.isValid());
    programopening::useDataFolder(data);
    Program program;
    form1* main = programopening::openAndShow(program);
    ASSERT_NE(main, nullptr);
    auto* shell = dynamic_cast<PreferencesShell*>(&Seam<encodedecode::PreferencesService>::get());
    ASSERT_NE(shell, nullptr);
    const SkinColor::Color bar = SkinColor::ListBarColor();
    const auto ambientBackground = [main] {
        return main->AmbientPlaylist->palette().color(QPalette::Window);
    };
    const auto switchAppearance = [main] {
        QEvent change(QEvent::ThemeChange);
        QCoreApplication::sendEvent(main, &change);
    };
    for (const bool preferencesMade : {false, true}) {
        if (preferencesMade) shell->window();
        ASSERT_EQ(shell->windowMade(), preferencesMade);
        SkinColor::setListBarColor(preferencesMade ? SkinColor::rgb(20, 90, 40)
                                                   : SkinColor::rgb(90, 20, 40));
        const QColor before = ambientBackground();
        switchAppearance();
        EXPECT_TRUE(waitUntil([&] {
            return ambientBackground() == SkinColor::toQColor(SkinColor::GlobalBackColor());
        })) << "preferences window made: "
            << preferencesMade;
        EXPECT_NE(ambientBackground(), before);
    }
    EXPECT_EQ(QApplication::palette().color(QPalette::Window),
              appearance::darkPalette().color(QPalette::Window));
    SkinColor::setListBarColor(bar);
    switchAppearance();
    program.finish(0);
}

// A category renamed while the preferences window shows its exclude lists: the Rules and
// Logging pages show the new names at once, as the stored settings hold them.
TEST(ProgramPreferences, ARenamedCategoryShowsInTheExcludeListsAtOnce) {
    OpenedProgram opened;
    ASSERT_NE(opened.window, nullptr);
    zuDb& db = zuDbMod::zuData();
    db.addCategory(QStringLiteral("Jazz/Rock"));
    encodedecode::resWrite(QStringLiteral("Jazz/Rock"), SettingsIds::RulesExcludedCategories, {},
                           true);
    encodedecode::resWrite(QStringLiteral("Jazz"), SettingsIds::LoggingExcludedCategories, {},
                           true);
    auto* shell = dynamic_cast<PreferencesShell*>(&Seam<encodedecode::PreferencesService>::get());
    ASSERT_NE(shell, nullptr);
    shell->showMe(prefs::pageTitle(prefs::Page::Rules), false);
    prefs::PreferencesWindow& window = shell->window();
    ASSERT_EQ(window.rules().rulesExcludeCategories()->toPlainText(), QStringLiteral("Jazz/Rock"));

    db.renameCategory(db.shoeboxGetCategoryRecord(QStringLiteral("Jazz")), QStringLiteral("Blues"));
    EXPECT_EQ(encodedecode::resRead(SettingsIds::RulesExcludedCategories),
              QStringLiteral("Blues/Rock"));
    EXPECT_EQ(window.rules().rulesExcludeCategories()->toPlainText(), QStringLiteral("Blues/Rock"));
    EXPECT_EQ(window.logging().loggingExcludeCategories()->toPlainText(), QStringLiteral("Blues"));
}

}  // namespace
