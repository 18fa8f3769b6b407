// The scheduler in the main window: the one schedule's page, a renamed library category
// renaming the schedule's category rows (and nothing else), the offer to save its changes,
// and the preferences window's Scheduler page holding the schedule's own controls.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "SchedulerTestSupport.h"
#include "app/menus/Menu.h"
#include "app/menus/MenuCommands.h"
#include "core/UiServicesDouble.h"
#include "events/scheduler/ScheduleListModel.h"
#include "events/scheduler/SchedulerCategoryModel.h"
#include "events/scheduler/SchedulerListViews.h"
#include "events/scheduler/SchedulerPage.h"
#include "library/seams/SchedulerCategoryUi.h"
#include "mainwindow/events/Form1Scheduler.h"
#include "mainwindow/form1.h"
#include "preferences/PreferencePage.h"
#include "preferences/SchedulerPage.h"
#include "preferences/SchedulerWindowAccess.h"
#include "support/WaitUntil.h"

namespace {

TEST(SchedulerWindowTest, TheLibraryReachesTheScheduleAndItsChangesAreOffered) {
    schedulertest::SchedulerSettings settings;
    UiServicesDouble ui;
    schedulertest::SchedulerLibrary library;
    Menu::instance();
    {
        form1 window;
        Form1Scheduler& scheduler = Form1Scheduler::attach(window);
        EXPECT_EQ(&Form1Scheduler::attach(window), &scheduler);
        EXPECT_FALSE(Form1Scheduler::saveChangesOf(window));  // no schedule, nothing to ask
        EXPECT_EQ(scheduler.page(), nullptr);

        SchedulerPage* made = Seam<SchedulerWindowAccess>::get().schedulePage();
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(scheduler.page(), made);
        SchedulerPage& page = *made;
        page.pageShown();
        EXPECT_EQ(page.categoryRows().entries().size(), 2u);

        page.rows().insert(0, ScheduleRow::category("Pop", "0:00"));
        page.rows().insert(1, ScheduleRow::literal("Pop"));
        SchedulerCategoryUi& seam = Seam<SchedulerCategoryUi>::get();
        EXPECT_EQ(seam.scheduleRowCount(), 2);
        EXPECT_FALSE(seam.schedulerPageShown());
        library.db->renameCategory(2, QStringLiteral("Pop Hits"));
        EXPECT_EQ(page.rows().row(0).text, "Pop Hits");
        EXPECT_EQ(page.rows().row(1).text, "Pop");  // not a category row
        EXPECT_FALSE(page.isDirty());

        // The quit and the preferences window's close ask through the same schedule: Cancel
        // calls them off, "Don’t Save" lets them go on with the schedule emptied.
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
        EXPECT_FALSE(Form1Scheduler::saveChangesOf(window));
    }
    EXPECT_FALSE(Seam<SchedulerCategoryUi>::isInstalled());
}

}  // namespace

// The preferences window's Scheduler page holds the one schedule's own controls at its
// places: its buttons are the schedule's, and act on it.
TEST(SchedulerWindowTest, ThePreferencesPageHoldsTheOneSchedule) {
    schedulertest::SchedulerSettings settings;
    UiServicesDouble ui;
    schedulertest::SchedulerLibrary library;
    form1 window;
    Form1Scheduler& scheduler = Form1Scheduler::attach(window);
    prefs::PreferencePage page(QStringLiteral("Scheduler"));
    prefs::SchedulerPage preferencesPage(page);
    ASSERT_NE(scheduler.page(), nullptr);
    SchedulerPage& own = *scheduler.page();
    EXPECT_EQ(preferencesPage.heldSchedule(), &own);
    EXPECT_EQ(preferencesPage.AddBreak(), own.AddBreak());
    EXPECT_EQ(preferencesPage.schedule(), own.schedule());
    EXPECT_EQ(preferencesPage.saveSchedule()->parentWidget(), &page);
    EXPECT_EQ(preferencesPage.ScheduleNow()->geometry(), QRect(245, 370, 115, 20));
    EXPECT_TRUE(preferencesPage.saveSchedule()->isDefault());

    QTest::mouseClick(preferencesPage.AddBreak(), Qt::LeftButton);
    EXPECT_EQ(own.rows().count(), 1) << "the break row went into the schedule";
    EXPECT_TRUE(preferencesPage.saveSchedule()->isEnabled());
    EXPECT_TRUE(preferencesPage.ScheduleNow()->isEnabled());
    own.setDirty(false);
}
