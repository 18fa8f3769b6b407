// The scheduler in the main window: the Playlist menu's "Scheduler..." opens its window, a
// renamed library category renames the schedule's category rows (and nothing else), and
// closing the window keeps the schedule, hidden, or keeps the window when the operator
// cancels.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "SchedulerTestSupport.h"
#include "app/menus/Menu.h"
#include "app/menus/MenuCommands.h"
#include "core/UiServicesDouble.h"
#include "events/scheduler/ScheduleListModel.h"
#include "events/scheduler/SchedulerCategoryModel.h"
#include "events/scheduler/SchedulerListViews.h"
#include "events/scheduler/SchedulerPage.h"
#include "events/scheduler/SchedulerWindow.h"
#include "library/seams/SchedulerCategoryUi.h"
#include "mainwindow/events/Form1Scheduler.h"
#include "mainwindow/form1.h"
#include "preferences/PreferencePage.h"
#include "preferences/SchedulerPage.h"
#include "preferences/SchedulerWindowAccess.h"
#include "support/WaitUntil.h"

namespace {

TEST(SchedulerWindowTest, MenuOpensItAndTheLibraryReachesTheSchedule) {
    schedulertest::SchedulerSettings settings;
    UiServicesDouble ui;
    schedulertest::SchedulerLibrary library;
    Menu::instance();
    {
        form1 window;
        Form1Scheduler& scheduler = Form1Scheduler::attach(window);
        EXPECT_EQ(&Form1Scheduler::attach(window), &scheduler);
        EXPECT_FALSE(Form1Scheduler::saveChangesOf(window));  // no window, nothing to ask

        MenuCommands& commands = Menu::instance().commands();
        commands.setFrontWindow([&] { return static_cast<QWidget*>(&window); });
        EXPECT_TRUE(commands.dispatch(QStringLiteral("PlaylistPlaylistScheduler")));
        ASSERT_NE(scheduler.window(), nullptr);
        EXPECT_TRUE(scheduler.window()->isVisible());
        SchedulerPage& page = scheduler.window()->page();
        EXPECT_EQ(page.categoryRows().entries().size(), 2u);  // built when shown

        page.rows().insert(0, ScheduleRow::category("Pop", "0:00"));
        page.rows().insert(1, ScheduleRow::literal("Pop"));
        SchedulerCategoryUi& seam = Seam<SchedulerCategoryUi>::get();
        EXPECT_EQ(seam.scheduleRowCount(), 2);
        EXPECT_TRUE(seam.schedulerPageShown());
        library.db->renameCategory(2, QStringLiteral("Pop Hits"));
        EXPECT_EQ(page.rows().row(0).text, "Pop Hits");
        EXPECT_EQ(page.rows().row(1).text, "Pop");  // not a category row
        EXPECT_FALSE(page.isDirty());

        // The preferences window's close asks through the same window: Cancel calls the
        // close off, "Don’t Save" lets it go on with the schedule emptied.
        const auto answer = [](const QString& button) {
            bool asked = false;
            QTimer clicker;
            QObject::connect(&clicker, &QTimer::timeout, [&] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                if (!box) return;
                for (QAbstractButton* b : box->buttons())
                    if (b->text() == button) {
                        asked = true;
                        b->click();
                    }
            });
            clicker.start(10);
            const bool calledOff = Seam<SchedulerWindowAccess>::get().saveChanges();
            EXPECT_TRUE(asked) << button.toStdString();
            return calledOff;
        };
        page.setDirty(true);
        EXPECT_TRUE(answer(QStringLiteral("Cancel")));
        EXPECT_TRUE(page.isDirty());
        EXPECT_FALSE(answer(QStringLiteral("Don’t Save")));
        EXPECT_FALSE(page.isDirty());
        EXPECT_EQ(page.rows().count(), 0);

        // A clean schedule closes to hidden and stays.
        page.rows().clear();
        scheduler.window()->close();
        EXPECT_FALSE(scheduler.window()->isVisible());
        EXPECT_FALSE(Form1Scheduler::saveChangesOf(window));
        commands.setFrontWindow({});
    }
    EXPECT_FALSE(Seam<SchedulerCategoryUi>::isInstalled());
}

TEST(SchedulerWindowTest, CloseAsksAboutUnsavedChanges) {
    schedulertest::SchedulerLibrary library;
    schedulertest::SchedulerHostDouble host{library.db};
    SchedulerWindow window(host);
    window.show();
    window.page().AddBreak_Action();
    EXPECT_TRUE(window.isWindowModified());

    host.answer = SchedulerHost::SaveAnswer::Cancel;
    window.close();
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.page().rows().count(), 1);

    host.answer = SchedulerHost::SaveAnswer::DontSave;
    window.close();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.page().rows().count(), 0);
    EXPECT_FALSE(window.isWindowModified());
}

}  // namespace

// The preferences window's Scheduler page reaches the same one window: its buttons open it
// and act there, and its Loop box moves the window's.
TEST(SchedulerWindowTest, ThePreferencesPageWorksTheOneSchedulerWindow) {
    schedulertest::SchedulerSettings settings;
    UiServicesDouble ui;
    schedulertest::SchedulerLibrary library;
    form1 window;
    Form1Scheduler& scheduler = Form1Scheduler::attach(window);
    prefs::PreferencePage page(QStringLiteral("Scheduler"));
    prefs::SchedulerPage preferencesPage(page);

    preferencesPage.AddBreak()->click();
    ASSERT_NE(scheduler.window(), nullptr);
    EXPECT_TRUE(scheduler.window()->isVisible());
    SchedulerPage& own = scheduler.window()->page();
    EXPECT_EQ(own.rows().count(), 1) << "the break row went into the window's schedule";
    preferencesPage.AddBreak()->click();
    EXPECT_EQ(own.rows().count(), 2);

    const bool loop = own.LoopPlaylist()->isChecked();
    preferencesPage.LoopPlaylist()->click();
    EXPECT_EQ(own.LoopPlaylist()->isChecked(), !loop);
    EXPECT_EQ(preferencesPage.LoopPlaylist()->isChecked(), own.LoopPlaylist()->isChecked());
}
