// File > Close Window and File > Quit over the program's smaller windows, as main() builds the
// program: Ctrl+W typed to the About box, the missing-files window, the report window or the
// Import window, each in front, closes it, and hides the log window; a web dialog whose page
// never loaded (never shown) does not take the next Quit; the break trigger editor in front
// enables the item, which leaves it open.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "app/ReviewWindow.h"
#include "app/menus/Menu.h"
#include "controls/ZuButton.h"
#include "core/UiServices.h"
#include "events/triggers/addEventInsertBreakSerial.h"
#include "import/ImportWindow.h"
#include "logging/logwindow/log1.h"
#include "logging/missing/report2.h"
#include "logging/report1.h"
#include "mainwindow/form1.h"
#include "mainwindow/import/FormImport.h"
#include "mainwindow/logwindow/FormLogWindow.h"
#include "platform/Seam.h"
#include "support/AnsweringAlert.h"
#include "support/OpenedProgram.h"
#include "support/PostedBefore.h"
#include "support/ScopedFrontWindow.h"
#include "support/WaitUntil.h"
#include "support/WindowInFront.h"
#include "tools/Splash1.h"

namespace {

// Ctrl+W typed to the window, which is in front.
void closeWindowTypedTo(QWidget& window) {
    window.show();
    // An activation of the main window still on its way may come after the first request.
    EXPECT_TRUE(waitUntil(
        [&] {
            if (!window.isActiveWindow()) window.activateWindow();
            return window.isActiveWindow();
        },
        30000))
        << "the window came in front";
    Menu& menu = Menu::instance();
    const ScopedFrontWindow front(&window);
    menu.enableItems();
    QAction* item = menu.item(QStringLiteral("FileCloseWindow"));
    EXPECT_TRUE(item && item->isEnabled()) << "Close Window is enabled over the window";
    QTest::keyClick(&window, Qt::Key_W, Qt::ControlModifier);
}

TEST(CloseWindowProgram, CtrlWClosesTheAboutBoxInFront) {
    OpenedProgram opened;
    ASSERT_NE(opened.window, nullptr);
    // The About box hides when another window takes the front: the main window's activation
    // has come before the box is shown.
    ASSERT_TRUE(enableMenuItemsInFront(opened.window));
    QAction* about = Menu::instance().item(QStringLiteral("AppleAboutKelvara"));
    ASSERT_TRUE(about && about->isEnabled());
    about->trigger();
    Splash1* box = Splash1::existing();
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(waitUntil([&] { return box->isVisible(); }, 30000));
    EXPECT_EQ(box->windowTitle(), QStringLiteral("  ")) << "the About box keeps the splash title";
    closeWindowTypedTo(*box);
    EXPECT_TRUE(waitUntil([&] { return !box->isVisible(); }, 30000));
}

TEST(CloseWindowProgram, CtrlWClosesTheMissingFilesWindowInFront) {
    OpenedProgram opened;
    ASSERT_NE(opened.window, nullptr);
    // The main window shows once the splash window's time is up; the menus' keys are its.
    ASSERT_TRUE(waitUntil([&] { return opened.window->isVisible(); }, 30000));
    const std::vector<std::int64_t> tones = opened.addTones(1, 5);
    missingfiles::report2& missing = missingfiles::report2::showReport(tones);
    const QPointer<QWidget> window(&missing);
    closeWindowTypedTo(missing);
    EXPECT_TRUE(waitUntil([&] { return !window || !window->isVisible(); }, 30000));
}

TEST(CloseWindowProgram, CtrlWHidesTheLogWindowInFront) {
    OpenedProgram opened;
    ASSERT_NE(opened.window, nullptr);
    ASSERT_TRUE(waitUntil([&] { return opened.window->isVisible(); }, 30000));
    QTest::mouseClick(opened.window->Logbutt(), Qt::LeftButton);
    logwindow::log1& log = FormLogWindow::attach(*opened.window).logWindow();
    ASSERT_TRUE(waitUntil([&] { return log.isVisible(); }, 30000));
    closeWindowTypedTo(log);
    EXPECT_TRUE(waitUntil([&] { return !log.isVisible(); }, 30000));
}

TEST(CloseWindowProgram, CtrlWClosesTheReportWindowInFrontAndDropsItsText) {
    OpenedProgram opened;
    ASSERT_NE(opened.window, nullptr);
    ASSERT_TRUE(waitUntil([&] { return opened.window->isVisible(); }, 30000));
    report1& report = report1::instance();
    report.displayline(QStringLiteral("A line to close"));
    closeWindowTypedTo(report);
    EXPECT_TRUE(waitUntil([&] { return !report.isVisible(); }, 30000));
    report.logline(QStringLiteral("next"), false, false, false);
    EXPECT_EQ(report.text(), QStringLiteral("next\n"));
    report.close();
}

TEST(CloseWindowProgram, CtrlWHidesTheImportWindowInFront) {
    OpenedProgram opened;
    ASSERT_NE(opened.window, nullptr);
    ASSERT_TRUE(waitUntil([&] { return opened.window->isVisible(); }, 30000));
    ImportWindow& import = FormImport::attach(*opened.window).importWindow();
    bool hidden = false;
    QTimer::singleShot(0, &import, [&] {
        closeWindowTypedTo(import);
        hidden = waitUntil([&] { return !import.isVisible(); });
        import.hide();  // the modal showing ends either way
    });
    import.dialog();
    EXPECT_TRUE(hidden);
}

TEST(CloseWindowProgram, TheBreakTriggerEditorInFrontEnablesCloseWindowAndStaysOpen) {
    OpenedProgram opened;
    ASSERT_NE(opened.window, nullptr);
    ASSERT_TRUE(waitUntil([&] { return opened.window->isVisible(); }, 30000));
    triggers::addEventInsertBreakSerial& editor = triggers::addEventInsertBreakSerial::instance();
    bool stayed = false;
    QTimer::singleShot(0, &editor, [&] {
        closeWindowTypedTo(editor);
        EXPECT_TRUE(postedBeforeRan()) << "what the key left for later has run";
        stayed = editor.isVisible();
        editor.hide();  // as Cancel does: the modal showing ends without a code
    });
    EXPECT_EQ(editor.dialog(), QString());
    EXPECT_TRUE(stayed) << "Close Window leaves the editor to Continue and Cancel";
}

TEST(CloseWindowProgram, AWebDialogThatNeverShowedDoesNotTakeTheQuit) {
    OpenedProgram opened;
    ASSERT_NE(opened.window, nullptr);
    ReviewWindow* web = ReviewWindow::open();  // as a page that failed to load leaves it
    ASSERT_FALSE(web->isVisible());
    AnsweringAlert alert(1);  // Cancel
    const ScopedSeam<encodedecode::AlertService> alerts(&alert);
    Menu& menu = Menu::instance();
    const ScopedFrontWindow front(opened.window);
    menu.enableItems();
    QAction* quit = menu.item(QStringLiteral("FileQuit"));
    ASSERT_TRUE(quit && quit->isEnabled());
    quit->trigger();
    EXPECT_EQ(alert.shown.size(), 1) << "the main window's close request asked about the quit";
}

}  // namespace
