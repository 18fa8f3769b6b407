// The preferences' Advanced and Views options on the program as main() builds it: a change
// in the preferences window reaches the main window's own lists, flags and meters at once.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTemporaryDir>

#include "controls/ZuList.h"
#include "controls/Zuvu.h"
#include "controls/cPlaylistControl.h"
#include "core/SettingsIds.h"
#include "core/UiServices.h"
#include "core/encodedecode_settings.h"
#include "mainwindow/Program.h"
#include "mainwindow/form1.h"
#include "platform/Seam.h"
#include "preferences/AdvancedPage.h"
#include "preferences/PreferencesShell.h"
#include "preferences/PreferencesWindow.h"
#include "preferences/views/ViewsPage.h"
#include "support/ProgramOpening.h"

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

    program.finish(0);
}

}  // namespace
