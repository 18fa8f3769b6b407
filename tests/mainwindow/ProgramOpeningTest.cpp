// The shared opening of the program tests: what a test stores before the program is made is
// what the program reads, also with a settings store of the test's own installed beside it;
// the menu texts follow the system version the program declares.
#include <gtest/gtest.h>

#include <QAction>
#include <QFileInfo>
#include <initializer_list>

#include "app/menus/Menu.h"
#include "controls/ZuButton.h"
#include "controls/ZuKnob.h"
#include "controls/ZuLabelColor.h"
#include "core/SettingsIds.h"
#include "core/encodedecode_settings.h"
#include "core/encodedecode_state.h"
#include "mainwindow/compactdeck/cControllerMini.h"
#include "support/OpenedProgram.h"

namespace {

TEST(ProgramOpening, TheProgramReadsTheDataFolderAndSettingsTheTestStored) {
    // The segue shortcut's switch, stored before the program is made, is read by its opening.
    programopening::storeSetting(SettingsIds::CommandSpaceSegueOff, QStringLiteral("1"));
    OpenedProgram opened;
    ASSERT_NE(opened.window, nullptr);
    EXPECT_EQ(QFileInfo(encodedecode::libpath()).canonicalFilePath(),
              QFileInfo(opened.data.path()).canonicalFilePath());
    EXPECT_TRUE(opened.window->disableCommandSpaceSegue);
    // The system version the program declares names the preferences item "Settings...".
    const QAction* preferences = Menu::instance().item(QStringLiteral("FilePreferences"));
    ASSERT_NE(preferences, nullptr);
    EXPECT_EQ(preferences->text(), QStringLiteral("Settings..."));
}

TEST(ProgramOpening, TheControlsOfAPlayingTrackWaitHiddenForOne) {
    OpenedProgram opened;
    ASSERT_NE(opened.window, nullptr);
    form1& w = *opened.window;
    ASSERT_NE(w.DeckMini(), nullptr);
    cControllerMini& mini = *w.DeckMini();
    for (QWidget* control : std::initializer_list<QWidget*>{
             mini.introtext(), mini.playpausecur(), mini.playcurend(), mini.rewind(),
             mini.fastforward(), mini.CurrentPos(), w.pmovestop(), w.pmovefoward(), w.pmoveback(),
             w.pplayend()}) {
        ASSERT_NE(control, nullptr);
        EXPECT_TRUE(control->isHidden()) << control->objectName().toStdString();
    }
    EXPECT_TRUE(w.pcurrenttime()->text().isEmpty());
    EXPECT_TRUE(w.ptext()->text().isEmpty());
}

}  // namespace
