// The saved-list dialogs of the program as main() builds it with imported MP3 tracks, on the
// playlist schedule opened from Playlist > Scheduler...: a schedule saved again under its own
// name asks whether to replace it, with the program's secondary-modal flag set while the
// question is up, unless the dialogs are switched off, when it is replaced unasked.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "../StationProgram.h"
#include "app/App.h"
#include "app/menus/Menu.h"
#include "controls/lists/listsSave.h"
#include "core/SettingsIds.h"
#include "core/TR.h"
#include "events/scheduler/ScheduleListModel.h"
#include "events/scheduler/SchedulerPage.h"
#include "preferences/PreferencesShell.h"
#include "preferences/PreferencesWindow.h"
#include "preferences/SchedulerPage.h"
#include "support/MessageBoxes.h"

namespace {

struct Case {
    const char* name;
    bool dialogsOff;
};
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

const Case kCases[] = {
    {"ASaveOverTheSameNameAsksToReplaceIt", false},
    {"WithTheDialogsOffASaveOverTheSameNameReplacesItUnasked", true},
};

// The schedule saved under `name`, typed in the save window as the operator types it.
void saveAs(::SchedulerPage& page, const QString& name) {
    savedlists::listsSave::setWhenShownForTesting([name](savedlists::listsSave& dialog) {
        dialog.listname()->setText(name);
        QTest::keyClick(dialog.listname(), Qt::Key_Return);
        if (dialog.isVisible()) dialog.cancel()->click();
    });
    QTest::mouseClick(page.saveSchedule(), Qt::LeftButton);
    savedlists::listsSave::setWhenShownForTesting({});
}

class ListDialogsRoadsProgram : public ::testing::TestWithParam<Case> {};

TEST_P(ListDialogsRoadsProgram, Case) {
    OpenedProgram::StoredSettings stored;
    if (GetParam().dialogsOff) stored.push_back({SettingsIds::DialogsOff, QStringLiteral("1")});
    StationProgram s(1, 30, stored);
    ASSERT_NE(s.w, nullptr);
    ASSERT_EQ(s.w->nodialogs, GetParam().dialogsOff);
    Menu::instance().enableItems();
    QAction* item = Menu::instance().item(QStringLiteral("PlaylistPlaylistScheduler"));
    ASSERT_NE(item, nullptr);
    item->trigger();
    auto* shell = dynamic_cast<PreferencesShell*>(&Seam<encodedecode::PreferencesService>::get());
    ASSERT_NE(shell, nullptr);
    ASSERT_TRUE(waitUntil([&] { return shell->window().isVisible(); }, 5000));
    ::SchedulerPage& page = *shell->window().scheduler().heldSchedule();

    QTest::mouseClick(page.AddBreak(), Qt::LeftButton);
    saveAs(page, QStringLiteral("Morning"));
    ASSERT_FALSE(page.isDirty()) << "the first save did not save";

    bool flagged = false;
    MessageBoxes boxes([&](const QString&) {
        flagged = App::instance() && App::instance()->secondaryModalVisible;
        return TR::TRReplace();
    });
    QTest::mouseClick(page.AddBreak(), Qt::LeftButton);
    ASSERT_TRUE(page.isDirty());
    saveAs(page, QStringLiteral("Morning"));
    EXPECT_FALSE(page.isDirty()) << "the schedule was not saved over its own name";
    const QStringList asked = boxes.matching(TR::TRalreadyExists_DoYouWantToReplaceIt_());
    if (GetParam().dialogsOff) {
        EXPECT_TRUE(asked.isEmpty()) << "asked with the dialogs off";
    } else {
        EXPECT_EQ(asked.size(), 1) << boxes.shown.join(u'|').toStdString();
        EXPECT_TRUE(flagged) << "the question was up without the secondary-modal flag";
        EXPECT_FALSE(App::instance()->secondaryModalVisible) << "the flag outlived the question";
    }
    page.setDirty(false);
}

INSTANTIATE_TEST_SUITE_P(Roads, ListDialogsRoadsProgram, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
