// The saved-list dialogs of the program as main() builds it with imported MP3 tracks, on the
// playlist schedule opened from Playlist > Scheduler...: a schedule saved again under its own
// name asks whether to replace it, with the program's secondary-modal flag set while the
// question is up, unless the dialogs are switched off, when it is replaced unasked; and a
// schedule deleted in the save window leaves the Playlists pane, shown meanwhile, at once; and
// a schedule that cannot be deleted with another is told by name.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "../StationProgram.h"
#include "app/App.h"
#include "app/menus/Menu.h"
#include "controls/ZuListBox.h"
#include "controls/lists/listsSave.h"
#include "core/SettingsIds.h"
#include "core/TR.h"
#include "events/scheduler/ScheduleListModel.h"
#include "events/scheduler/SchedulerPage.h"
#include "mainwindow/playlists/Form1OpenPlaylists.h"
#include "playlists/files/PlaylistsFolder.h"
#include "playlists/pane/loadlist1.h"
#include "preferences/PreferencesShell.h"
#include "preferences/PreferencesWindow.h"
#include "preferences/SchedulerPage.h"
#include "support/MessageBoxes.h"
#include "support/PrivateMounts.h"
#include "support/WindowInFront.h"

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

// Playlist > Scheduler...: the preferences at the schedule's page.
::SchedulerPage& openSchedule(form1* window) {
    EXPECT_TRUE(enableMenuItemsInFront(window));
    QAction* item = Menu::instance().item(QStringLiteral("PlaylistPlaylistScheduler"));
    EXPECT_NE(item, nullptr);
    item->trigger();
    auto* shell = dynamic_cast<PreferencesShell*>(&Seam<encodedecode::PreferencesService>::get());
    EXPECT_TRUE(shell && waitUntil([&] { return shell->window().isVisible(); }, 30000));
    return *shell->window().scheduler().heldSchedule();
}

class ListDialogsRoadsProgram : public ::testing::TestWithParam<Case> {};

TEST_P(ListDialogsRoadsProgram, Case) {
    OpenedProgram::StoredSettings stored;
    if (GetParam().dialogsOff) stored.push_back({SettingsIds::DialogsOff, QStringLiteral("1")});
    StationProgram s(1, 30, stored);
    ASSERT_NE(s.w, nullptr);
    ASSERT_EQ(s.w->nodialogs, GetParam().dialogsOff);
    ::SchedulerPage& page = openSchedule(s.w);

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

// The Playlists pane shown with the Playlists button, then a schedule saved as "Morning" and
// deleted again with the save window's Delete button, answered Delete.
TEST(ListDialogsRoadsProgramDelete, ADeletedScheduleLeavesThePlaylistsPaneAtOnce) {
    StationProgram s(1);
    ASSERT_NE(s.w, nullptr);
    OpenPlaylistControl& pane = *openPlaylists();
    ASSERT_TRUE(waitUntil(
        [&] {
            if (s.w->currentView != QLatin1String("playlists"))
                OpenedProgram::press(s.w->loadlist());
            return s.w->currentView == QLatin1String("playlists") && pane.files()->isVisible();
        },
        30000));
    const auto listed = [&] {
        return !pane.files()->findItems(QStringLiteral("Morning"), Qt::MatchExactly).isEmpty();
    };
    ::SchedulerPage& page = openSchedule(s.w);
    QTest::mouseClick(page.AddBreak(), Qt::LeftButton);
    saveAs(page, QStringLiteral("Morning"));
    ASSERT_TRUE(waitUntil(listed, 30000)) << "the saved schedule is not in the pane";

    MessageBoxes boxes([](const QString&) { return TR::TRDelete(); });
    bool deleted = false;
    savedlists::listsSave::setWhenShownForTesting([&](savedlists::listsSave& dialog) {
        const QList<QListWidgetItem*> rows =
            dialog.files()->findItems(QStringLiteral("Morning"), Qt::MatchExactly);
        if (!rows.isEmpty()) {
            dialog.files()->setCurrentItem(rows.first());
            QTest::mouseClick(dialog.deleteButton(), Qt::LeftButton);
            deleted =
                dialog.files()->findItems(QStringLiteral("Morning"), Qt::MatchExactly).isEmpty();
        }
        dialog.cancel()->click();
    });
    QTest::mouseClick(page.AddBreak(), Qt::LeftButton);
    QTest::mouseClick(page.saveSchedule(), Qt::LeftButton);
    savedlists::listsSave::setWhenShownForTesting({});
    ASSERT_TRUE(deleted) << boxes.shown.join(u'|').toStdString();
    EXPECT_TRUE(waitUntil([&] { return !listed(); }, 30000))
        << "the pane still lists the deleted schedule";
    page.setDirty(false);
}

// Two schedules deleted together in the save window, one of them unchangeable (chattr +i): the
// other goes, the locked one stays listed, and the operator is told that one, by name, once.
TEST(ListDialogsRoadsProgramDelete, ASavedListThatCannotBeDeletedIsToldByName) {
    StationProgram s(1);
    ASSERT_NE(s.w, nullptr);
    ::SchedulerPage& page = openSchedule(s.w);
    for (const QString& name : {QStringLiteral("Morning"), QStringLiteral("Evening")}) {
        QTest::mouseClick(page.AddBreak(), Qt::LeftButton);
        saveAs(page, name);
        ASSERT_FALSE(page.isDirty()) << name.toStdString() << " was not saved";
    }
    const QString evening = QDir(playlistsFolder()).filePath(QStringLiteral("Evening"));
    ASSERT_TRUE(QFileInfo::exists(evening));
    const privatemounts::Unchangeable lock(evening);
    if (!lock.set()) GTEST_SKIP() << "files cannot be made unchangeable here (root only)";

    MessageBoxes boxes([](const QString&) { return TR::TRDelete(); });
    QStringList listed;
    savedlists::listsSave::setWhenShownForTesting([&](savedlists::listsSave& dialog) {
        QListWidget& files = *dialog.files();
        // A click on one, a Control-click on the other, as the operator picks both.
        Qt::KeyboardModifiers held = Qt::NoModifier;
        for (const QString& name : {QStringLiteral("Morning"), QStringLiteral("Evening")}) {
            const QList<QListWidgetItem*> rows = files.findItems(name, Qt::MatchExactly);
            if (rows.isEmpty()) continue;
            QTest::mouseClick(files.viewport(), Qt::LeftButton, held,
                              files.visualItemRect(rows.first()).center());
            held = Qt::ControlModifier;
        }
        if (files.selectedItems().size() == 2)
            QTest::mouseClick(dialog.deleteButton(), Qt::LeftButton);
        for (int r = 0; r < files.count(); ++r) listed << files.item(r)->text();
        dialog.cancel()->click();
    });
    QTest::mouseClick(page.AddBreak(), Qt::LeftButton);
    QTest::mouseClick(page.saveSchedule(), Qt::LeftButton);
    savedlists::listsSave::setWhenShownForTesting({});

    EXPECT_FALSE(QFileInfo::exists(QDir(playlistsFolder()).filePath(QStringLiteral("Morning"))));
    EXPECT_TRUE(QFileInfo::exists(evening));
    EXPECT_FALSE(listed.contains(QStringLiteral("Morning"))) << listed.join(u'|').toStdString();
    EXPECT_TRUE(listed.contains(QStringLiteral("Evening"))) << listed.join(u'|').toStdString();
    const QStringList told = boxes.matching(QStringLiteral("could not be deleted"));
    ASSERT_EQ(told.size(), 1) << boxes.shown.join(u'|').toStdString();
    EXPECT_TRUE(
        told.first().startsWith(QStringLiteral("\u201CEvening\u201D could not be deleted: ")))
        << told.first().toStdString();
    EXPECT_FALSE(told.first().contains(QStringLiteral("Morning"))) << told.first().toStdString();
    page.setDirty(false);
}

INSTANTIATE_TEST_SUITE_P(Roads, ListDialogsRoadsProgram, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
