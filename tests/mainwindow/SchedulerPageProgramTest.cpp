// The playlist schedule on the program as main() builds it, worked by the keys and clicks Qt
// delivers: Playlist > Scheduler... opens the preferences window at its Scheduler page, whose
// lists and buttons are the schedule's own: the categories are listed, Insert Break adds a
// row and enables Save and Schedule Now, Save and auto-loading ask their questions over the
// preferences window, the loop and auto-loading exclude each other, and Schedule Now puts the
// schedule into the playlist.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "app/menus/Menu.h"
#include "controls/ZuList.h"
#include "controls/cPlaylistControl.h"
#include "controls/lists/ListDialogMessages.h"
#include "controls/lists/listsSave.h"
#include "core/TR.h"
#include "core/UiServices.h"
#include "core/encodedecode_state.h"
#include "events/editor/EventEditorOpener.h"
#include "events/editor/InsertUrlDialog.h"
#include "events/scheduler/SchedulerPage.h"
#include "mainwindow/Program.h"
#include "mainwindow/form1.h"
#include "playlists/backup/PlaylistBackup.h"
#include "preferences/PreferencesShell.h"
#include "preferences/PreferencesWindow.h"
#include "preferences/SchedulerPage.h"
#include "support/ModalWatch.h"
#include "support/ShownProgram.h"
#include "support/WaitUntil.h"

namespace {

using SchedulerPageProgram = ShownProgram;

TEST_F(SchedulerPageProgram, TheMenuOpensThePreferencesSchedulerWithTheSchedulesOwnControls) {
    form1* window = window_;

    typeMenuKey("PlaylistPlaylistScheduler");
    auto* shell = dynamic_cast<PreferencesShell*>(&Seam<encodedecode::PreferencesService>::get());
    ASSERT_NE(shell, nullptr);
    prefs::PreferencesWindow& preferences = shell->window();
    ASSERT_TRUE(waitUntil([&] { return preferences.isVisible(); }, 30000));
    EXPECT_EQ(preferences.currentPage(), prefs::Page::Scheduler);
    prefs::SchedulerPage& page = preferences.scheduler();
    ASSERT_NE(page.heldSchedule(), nullptr) << "the page holds the schedule's own controls";
    EXPECT_TRUE(page.headingsShown());

    // The library's categories are listed, not the one line of a page never filled.
    QAbstractItemModel* categories = page.categories()->model();
    ASSERT_GT(categories->rowCount(), 0);
    EXPECT_NE(categories->index(0, 0).data().toString(), "Category");
    EXPECT_FALSE(page.saveSchedule()->isEnabled());
    EXPECT_FALSE(page.ScheduleNow()->isEnabled());

    QTest::mouseClick(page.AddBreak(), Qt::LeftButton);
    EXPECT_EQ(page.schedule()->model()->rowCount(), 1);
    EXPECT_TRUE(page.saveSchedule()->isEnabled());
    EXPECT_TRUE(page.ScheduleNow()->isEnabled());

    {
        // Save asks for the name, and auto-loading for the playlist to load next, both over
        // the preferences window; Escape leaves the schedule as it was.
        ModalWatch watch;
        QTest::mouseClick(page.saveSchedule(), Qt::LeftButton);
        EXPECT_TRUE(page.saveSchedule()->isEnabled());
        // Off, the loop lets auto-loading be chosen.
        QTest::mouseClick(page.LoopPlaylist(), Qt::LeftButton);
        EXPECT_FALSE(page.LoopPlaylist()->isChecked());
        ASSERT_TRUE(page.autoloadenable()->isEnabled());
        QTest::mouseClick(page.autoloadenable(), Qt::LeftButton);
        ASSERT_EQ(watch.over.size(), 2) << watch.seen.join(", ").toStdString();
        EXPECT_EQ(watch.over[0], &preferences);
        EXPECT_EQ(watch.over[1], &preferences);
        EXPECT_FALSE(page.autoloadenable()->isChecked()) << "no playlist was chosen";
        QTest::mouseClick(page.LoopPlaylist(), Qt::LeftButton);
        EXPECT_TRUE(page.LoopPlaylist()->isChecked());
    }

    // Schedule Now: the schedule becomes the playlist.
    QTest::mouseClick(page.ScheduleNow(), Qt::LeftButton);
    EXPECT_TRUE(waitUntil([&] { return window->cPlaylist()->list()->listCount > 0; }, 30000));
    page.heldSchedule()->setDirty(false);
}

// Save names the schedule in the list save dialog, which takes neither a hidden name (never
// listed, never found by name) nor a second spelling of a saved list beside it.
TEST_F(SchedulerPageProgram, SaveRefusesAHiddenNameAndASecondSpellingOfASavedList) {
    struct Alerts : savedlists::ListDialogMessages {
        QStringList shown;
        void note(QWidget*, const QString& m) override { shown << m; }
        void stop(QWidget*, const QString& m) override { shown << m; }
        bool askReplace(QWidget*, const QString& name) override {
            shown << "replace " + name;
            return false;
        }
        bool askDelete(QWidget*, const QString&) override { return false; }
    } alerts;
    savedlists::ListDialogMessages::setForTesting(&alerts);
    const auto unsetAlerts =
        qScopeGuard([] { savedlists::ListDialogMessages::setForTesting(nullptr); });
    const QDir playlists(QDir(encodedecode::libpath()).filePath(QStringLiteral("Playlists")));
    ASSERT_TRUE(QDir().mkpath(playlists.path()));
    QFile saved(playlists.filePath(QStringLiteral("Morning")));
    ASSERT_TRUE(saved.open(QIODevice::WriteOnly));
    saved.close();
    // The lists saved, without the backup of the playlist the program writes there on its own
    // timer, which a busy machine can bring due while the test runs.
    const auto savedLists = [&playlists] {
        QStringList names = playlists.entryList(QDir::Files | QDir::Hidden);
        names.removeIf([](const QString& name) {
            return name.startsWith(QLatin1String(PlaylistBackup::kBase));
        });
        return names;
    };
    const QStringList before = savedLists();

    typeMenuKey("PlaylistPlaylistScheduler");
    auto* shell = dynamic_cast<PreferencesShell*>(&Seam<encodedecode::PreferencesService>::get());
    ASSERT_NE(shell, nullptr);
    prefs::SchedulerPage& page = shell->window().scheduler();
    ASSERT_TRUE(waitUntil([&] { return shell->window().isVisible(); }, 30000));
    QTest::mouseClick(page.AddBreak(), Qt::LeftButton);
    ASSERT_TRUE(page.saveSchedule()->isEnabled());

    QStringList stillOpen;
    savedlists::listsSave::setWhenShownForTesting([&](savedlists::listsSave& dialog) {
        for (const char* name : {".morning", "morning"}) {
            dialog.listname()->setText(QString::fromLatin1(name));
            QTest::keyClick(dialog.listname(), Qt::Key_Return);
            if (dialog.isVisible()) stillOpen << QString::fromLatin1(name);
        }
        dialog.cancel()->click();
    });
    const auto unsetShown = qScopeGuard([] { savedlists::listsSave::setWhenShownForTesting({}); });
    QTest::mouseClick(page.saveSchedule(), Qt::LeftButton);

    EXPECT_EQ(stillOpen, (QStringList{".morning", "morning"}));
    ASSERT_EQ(alerts.shown.size(), 2) << alerts.shown.join(" | ").toStdString();
    EXPECT_TRUE(alerts.shown[0].contains(QLatin1String("cannot start with a period")));
    EXPECT_TRUE(alerts.shown[1].contains(QStringLiteral("\u201CMorning\u201D already exists")));
    EXPECT_EQ(savedLists(), before);
    page.heldSchedule()->setDirty(false);
}

// The scheduler's Add URL and the event editor's Insert URL share one window: the address
// given to one is in the field when the other asks.
TEST_F(SchedulerPageProgram, AddUrlAndTheEventEditorShareOneAddressWindow) {
    typeMenuKey("PlaylistPlaylistScheduler");
    auto* shell = dynamic_cast<PreferencesShell*>(&Seam<encodedecode::PreferencesService>::get());
    ASSERT_NE(shell, nullptr);
    prefs::SchedulerPage& page = shell->window().scheduler();
    ASSERT_TRUE(waitUntil([&] { return shell->window().isVisible(); }, 30000));

    const QString address = QStringLiteral("https://example.com/news/top.mp3");
    QStringList shown;
    QTimer answer;
    // Each time the address window stands, note its field; the first time type an address
    // and continue, the second time cancel.
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto* window = qobject_cast<InsertUrlDialog*>(QApplication::activeModalWidget());
        if (!window || !window->isVisible()) return;
        shown << window->EditField1()->text();
        if (shown.size() == 1) {
            window->EditField1()->setText(address);
            QTest::mouseClick(window->PushButton1(), Qt::LeftButton);
        } else {
            QTest::mouseClick(window->PushButton2(), Qt::LeftButton);
        }
    });
    answer.start(20);
    QTest::mouseClick(page.AddURL(), Qt::LeftButton);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(page.schedule()->model()->rowCount(), 1) << "the address became a row";
    Seam<eventeditor::EventEditorOpener>::get().openEventEditor(TR::TRInsertURL(), -1);
    answer.stop();
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[1], address);
    page.heldSchedule()->setDirty(false);
}

// A quit with unsaved schedule changes: once its question is confirmed, the Scheduler page
// comes in front and asks about the changes; while it asks, the quit key typed into the main
// window neither hides the question nor asks again, and Cancel calls the quit off.
TEST_F(SchedulerPageProgram, AQuitWithUnsavedChangesAsksOnceWithTheSchedulerInFront) {
    typeMenuKey("PlaylistPlaylistScheduler");
    auto* shell = dynamic_cast<PreferencesShell*>(&Seam<encodedecode::PreferencesService>::get());
    ASSERT_NE(shell, nullptr);
    prefs::PreferencesWindow& preferences = shell->window();
    prefs::SchedulerPage& page = preferences.scheduler();
    QTest::mouseClick(page.AddBreak(), Qt::LeftButton);
    ASSERT_TRUE(page.heldSchedule()->isDirty());
    EXPECT_TRUE(preferences.isWindowModified()) << "the title marks the unsaved changes";
    preferences.hide();

    int quitQuestions = 0;
    bool pageInFront = false, stayedAfterTheKey = false, answered = false;
    const QString changes = QStringLiteral("Do you want to save changes");
    QTimer steps;
    QObject::connect(&steps, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || answered) return;
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (modal->objectName() == QLatin1String("bigtext")) {
            ++quitQuestions;
            auto* quit = modal->findChild<QWidget*>(QStringLiteral("bOK"));
            QTest::mouseClick(modal->windowHandle(), Qt::LeftButton, {},
                              quit->mapTo(modal, quit->rect().center()));
            return;
        }
        if (box && !box->text().startsWith(changes)) {
            // The quit question in the platform's form: its first button quits.
            ++quitQuestions;
            QAbstractButton* quit = box->buttons().front();
            QTest::mouseClick(quit, Qt::LeftButton);
            return;
        }
        if (!box || !box->text().startsWith(changes)) return;
        pageInFront = preferences.isVisible() &&
                      preferences.currentPage() == prefs::Page::Scheduler && box->parentWidget() &&
                      box->parentWidget()->window() == &preferences;
        // The operator clicks into the main window and types the quit key.
        QTest::mouseClick(window_->windowHandle(), Qt::LeftButton, {}, QPoint(400, 300));
        window_->activateWindow();
        QApplication::processEvents();
        QTest::keyClick(window_->windowHandle(), Qt::Key_Q, Qt::ControlModifier);
        QApplication::processEvents();
        stayedAfterTheKey = box->isVisible() && QApplication::activeModalWidget() == box;
        answered = true;
        for (QAbstractButton* b : box->buttons())
            if (b->text() == QLatin1String("Cancel")) b->click();
    });
    steps.start(20);
    typeMenuKey("FileQuit");
    steps.stop();
    EXPECT_TRUE(answered);
    EXPECT_EQ(quitQuestions, 1);
    EXPECT_TRUE(pageInFront);
    EXPECT_TRUE(stayedAfterTheKey);
    EXPECT_FALSE(encodedecode::quitnow());
    EXPECT_TRUE(window_->isVisible());
    page.heldSchedule()->setDirty(false);
    EXPECT_FALSE(preferences.isWindowModified());
}

}  // namespace
