// The wait window: its progress texts (percentage cap, task prefix), the start-up forwarding
// to the splash window, the hand-over to the import window, and the show delay counted on
// the tick clock.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QThread>

#include "core/UiServices.h"
#include "core/encodedecode_state.h"
#include "platform/Seam.h"
#include "platform/TickClock.h"
#include "support/KeyToFocus.h"
#include "support/ThemedButtons.h"
#include "support/WaitUntil.h"
#include "tools/AppEvents.h"
#include "tools/ImportProgress.h"
#include "tools/Splash1.h"
#include "tools/ToolsServices.h"
#include "tools/wait1.h"
#include "tools/waitSheet.h"

namespace {

// Scope guard for the global start-up flag. The destructor sets it to false even when an ASSERT
// leaves the case early, so later cases do not have their texts sent to the splash window. It does
// not restore an earlier value, so guards must not be nested.
struct StartingUp {
    explicit StartingUp(bool on) { encodedecode::setStartingup(on); }
    ~StartingUp() { encodedecode::setStartingup(false); }
};

// A clean wait window for each case (the instance lives for the run).
class WaitWindow : public ::testing::Test {
  protected:
    // The instance keeps its state between cases, so everything a case can leave behind is reset
    // here. A leftover lastTask would matter most: it would be put in front of the next bare
    // progress text.
    void SetUp() override {
        wait.hideme();
        wait.lastTask.clear();
        wait.cancel = false;
        wait.imptext()->clear();
    }
    void TearDown() override { wait.hideme(); }
    wait1& wait = wait1::instance();
};

// Stands in for the import window. Installing it is enough to redirect progress, because it
// reports an import in progress for as long as it lives. The -1 start values mean "not called",
// which keeps a real 0 distinguishable.
class FakeImport : public ImportProgress {
  public:
    bool ImportInProgress() override { return true; }
    void hideme() override { ++hides; }
    void updateProgressMax(int maximum) override { this->maximum = maximum; }
    void updateProgress(int value) override { this->value = value; }
    int hides = 0;
    int maximum = -1;
    int value = -1;
};

}  // namespace

TEST_F(WaitWindow, ShowsProgressWithTheTaskAndPercentagesCappedAt100) {
    struct Case {
        const char* task;
        const char* text;
        const char* shown;
    };
    // The cap looks at the three characters before the percent sign: "105" is above 100 and
    // becomes 100, while "050" out of "1050%" counts as 50 and passes. "5%" and "abc%" give no
    // such number and stay as they are. A task ending in "..." is joined with ": " to a bare
    // "45%", but a text with its own label, such as "Tracks: 45%", is shown without the task.
    const Case cases[] = {
        {"", "Saving Library: 105%", "Saving Library: 100%"},
        {"", "Saving Library: 45%", "Saving Library: 45%"},
        {"", "Saving Library: 100%", "Saving Library: 100%"},
        {"", "Saving Library: 1050%", "Saving Library: 1050%"},  // only "050" is judged
        {"", "5%", "5%"},
        {"", "abc%", "abc%"},
        {"Saving Library...", "45%", "Saving Library: 45%"},
        {"Saving Library...", "", "Saving Library."},
        {"Saving Library...", "Tracks: 45%", "Tracks: 45%"},
        {"Checking", "3 of 9", "Checking3 of 9"},  // a task without "..." goes in front as it is
    };
    for (const Case& c : cases) {
        // The task must be set before the text, since the text is joined to the last task. Setting
        // it in every case, even to an empty string, keeps the previous case's task out of the
        // result.
        wait.updateProgressTask(QString::fromUtf8(c.task));
        wait.updateProgress(QString::fromUtf8(c.text));
        EXPECT_EQ(wait.imptext()->text(), QString::fromUtf8(c.shown)) << c.task << " / " << c.text;
    }
}

TEST_F(WaitWindow, DuringStartUpTextsGoToTheSplashWindowAndTheWindowStaysHidden) {
    StartingUp starting(true);
    Splash1& splash = Splash1::instance();
    // Stopped so that the splash window's own timer cannot fire during the case.
    splash.launchTimer().stop();
    // SetUp has already hidden the window, so without this call the isActive check below would
    // hold trivially.
    wait.showme(false);
    wait.updateProgressTask(QStringLiteral("Loading Library..."));
    EXPECT_EQ(splash.boottext()->text(), QStringLiteral("Loading Library..."));
    EXPECT_EQ(splash.feedback()->text(), QString());
    EXPECT_FALSE(wait.isActive);  // each text hides the wait window
    EXPECT_EQ(wait.lastTask, QStringLiteral("Loading Library..."));

    // The cap also applies on the way to the splash window: 140 becomes 100.
    wait.updateProgress(QStringLiteral("Loading: 140%"));
    EXPECT_EQ(splash.feedback()->text(), QStringLiteral("Loading: 100%"));
    EXPECT_FALSE(wait.isVisible());

    // A new task line empties the detail line.
    wait.updateProgressTask(QStringLiteral("Sorting..."));
    EXPECT_EQ(splash.feedback()->text(), QString());
    // The wait window's own label gets none of the forwarded texts.
    EXPECT_TRUE(wait.imptext()->text().isEmpty());
}

TEST_F(WaitWindow, TheUtilityModuleReachesTheSplashWindowThroughTheDialogService) {
    // Declared before the seam so that it is destroyed after it; the seam holds a pointer to this
    // object.
    ToolsServices tools;
    ScopedSeam<encodedecode::DialogService> installed(&tools);
    StartingUp starting(true);
    Splash1& splash = Splash1::instance();
    splash.launchTimer().stop();
    Seam<encodedecode::DialogService>::get().updateProgressTask(QStringLiteral("Sorting..."));
    // The splash window has separate labels for task and detail, so "3 of 9" arrives without
    // "Sorting..." in front of it, unlike in the wait window's single label.
    Seam<encodedecode::DialogService>::get().updateProgress(QStringLiteral("3 of 9"));
    EXPECT_EQ(splash.boottext()->text(), QStringLiteral("Sorting..."));
    EXPECT_EQ(splash.feedback()->text(), QStringLiteral("3 of 9"));
}

TEST_F(WaitWindow, TextsFromAnotherThreadChangeNothing) {
    QThread* worker = QThread::create([this] {
        wait.updateProgressTask(QStringLiteral("Saving Library..."));
        wait.updateProgress(QStringLiteral("45%"));
    });
    worker->start();
    // Joining the worker before the checks keeps the reads below from racing with its calls. SetUp
    // emptied both values, so finding them empty shows that the calls were ignored.
    worker->wait();
    delete worker;
    EXPECT_TRUE(wait.lastTask.isEmpty());
    EXPECT_TRUE(wait.imptext()->text().isEmpty());
}

// The system's appearance: the window in the desktop's window colour, its labels in the
// default label colour.
TEST_F(WaitWindow, TakesTheSystemsColours) {
    wait1& w = wait1::instance();
    // This is the application's palette for the widget's class, not one set on the window itself,
    // so colours set on the window would show up as a difference.
    const QPalette system = QApplication::palette(&w);
    EXPECT_EQ(w.palette().color(QPalette::Window), system.color(QPalette::Window));
    for (QLabel* label : {w.StaticText1(), w.imptext()})
        EXPECT_EQ(label->palette().color(QPalette::WindowText), system.color(QPalette::WindowText));
}

TEST_F(WaitWindow, AnArmedWaitShowsOnlyAfter71Ticks) {
    platform::ManualTickClock clock(5000);
    // showme only arms the wait: isActive turns true and the start tick is stored, but the window
    // appears from ShowDelayCheck. The delay must be exceeded, so tick 5071 (71 elapsed) still
    // hides it and 5072 shows it.
    wait.showme(false);
    EXPECT_TRUE(wait.isActive);
    EXPECT_EQ(wait.showDelayTicks, 5000);
    clock.advance(71);
    wait.ShowDelayCheck();
    EXPECT_FALSE(wait.isVisible());
    clock.advance(1);
    wait.ShowDelayCheck();
    EXPECT_TRUE(wait.isVisible());
    wait.hideme();
    EXPECT_FALSE(wait.isVisible());
    EXPECT_EQ(wait.showDelayTicks, 0);

    // Ended within the delay: never shown.
    wait.showme(false);
    clock.advance(30);
    wait.hideme();
    // By now 130 ticks have passed since showme, well over the delay, so only the disarming in
    // hideme can keep the window hidden.
    clock.advance(100);
    wait.ShowDelayCheck();
    EXPECT_FALSE(wait.isVisible());
}

TEST_F(WaitWindow, ASecondShowmeAddsCancelAndKeepsTheMessageAndStartTick) {
    platform::ManualTickClock clock(700);
    wait.showme(false);
    EXPECT_EQ(wait.height(), 100);
    wait.updateProgress(QStringLiteral("Working: 10%"));
    clock.advance(20);
    wait.showme(true);
    EXPECT_EQ(wait.height(), 160);
    EXPECT_EQ(wait.imptext()->text(), QStringLiteral("Working: 10%"));
    // The clock reads 720 here, but the start tick stays 700. The window is therefore due at 772,
    // not at 792 as it would be if the second call restarted the delay.
    EXPECT_EQ(wait.showDelayTicks, 700);
}

TEST_F(WaitWindow, CancelIsAnsweredUntilTheNextShowme) {
    wait.ShowMeWithCancel();
    EXPECT_FALSE(wait.cancelPressed(false));
    EXPECT_EQ(ThemedButtons::plainButtons(wait), QStringList());
    ThemedButtons::click(wait.waitcancel());
    // Reading the answer does not use it up: the second read still gets true, and it takes the
    // next showme to clear it.
    EXPECT_TRUE(wait.cancelPressed(false));
    EXPECT_TRUE(wait.cancelPressed(true));
    wait.showme(true);
    EXPECT_FALSE(wait.cancelPressed(true));
}

TEST_F(WaitWindow, DuringAnImportPercentagesGoToTheImportWindow) {
    FakeImport import;
    ScopedSeam<ImportProgress> installed(&import);
    struct Case {
        const char* text;
        int maximum;
        int value;
    };
    // A percent sign sets the maximum to 100; without one the maximum is left untouched at -1. The
    // value is read after the first colon, so "Importing 45%" gives 0 for lack of a colon, and
    // "Files: 12: of 30" gives 12. A bare "45" is taken whole.
    const Case cases[] = {
        {"Importing: 45%", 100, 45},
        {"45", -1, 45},
        {"Importing 45%", 100, 0},
        {"Files: 12: of 30", -1, 12},
    };
    for (const Case& c : cases) {
        import.maximum = import.value = -1;
        wait.updateProgress(QString::fromUtf8(c.text));
        EXPECT_EQ(import.maximum, c.maximum) << c.text;
        EXPECT_EQ(import.value, c.value) << c.text;
    }

    // The import window stands in for the wait window: showme only clears cancel.
    wait.cancel = true;
    wait.showme(false);
    EXPECT_FALSE(wait.cancel);
    EXPECT_FALSE(wait.isActive);
}

TEST_F(WaitWindow, AHidemeWhileTheShowLetsEventsRunLeavesTheWindowHidden) {
    // The events let run as the window draws end the wait.
    struct EndingEvents : AppEvents {
        // Calls hideme from inside the show itself. Showing code that set its state after letting
        // events run would leave the window up with its wait already over.
        void DoEvents(int) override { wait1::instance().hideme(); }
    } events;
    ScopedSeam<AppEvents> installed(&events);
    platform::ManualTickClock clock(100);
    wait.showme(false);
    clock.advance(72);
    wait.ShowDelayCheck();
    EXPECT_FALSE(wait.isVisible());
    EXPECT_FALSE(wait.isActive);
}

// Unlike wait1, the sheet needs no ShowDelayCheck to appear, and showme(true) on a visible sheet
// leaves it at 100 instead of growing it to 160.
TEST(WaitSheet, ShowsAtOnceAndASecondShowmeChangesNeitherHeightNorMessage) {
    waitSheet& sheet = waitSheet::instance();
    sheet.showme(false);
    EXPECT_TRUE(sheet.isVisible());
    EXPECT_EQ(sheet.height(), 100);
    sheet.imptext()->setText(QStringLiteral("Renaming 3 of 9"));
    sheet.showme(true);
    EXPECT_EQ(sheet.height(), 100);
    EXPECT_EQ(sheet.imptext()->text(), QStringLiteral("Renaming 3 of 9"));

    EXPECT_FALSE(sheet.cancelPressed());
    sheet.waitcancel()->click();
    EXPECT_TRUE(sheet.cancelPressed());
    sheet.hideme();
    EXPECT_FALSE(sheet.isVisible());
    EXPECT_FALSE(sheet.isActive);
}

// While it shows, the sheet holds the window it is shown over and takes the keys itself:
// Escape and Ctrl+. press Cancel when it is offered, and hide nothing.
TEST(WaitSheet, HoldsItsWindowAndItsCancelKeysPressCancel) {
    waitSheet& sheet = waitSheet::instance();
    QWidget window;
    window.show();
    window.activateWindow();
    ASSERT_TRUE(waitUntil([&] { return QApplication::activeWindow() == &window; }));
    sheet.ShowMeWithCancel();
    EXPECT_EQ(QApplication::activeModalWidget(), &sheet);
    // Activation may arrive later than the show call, so it is polled for; the sheet must be the
    // active window before keys are pressed.
    ASSERT_TRUE(waitUntil([&] { return QApplication::activeWindow() == &sheet; }))
        << QApplication::activeWindow();
    keytofocus::press(sheet, Qt::Key_Escape);
    EXPECT_TRUE(sheet.isVisible());
    EXPECT_TRUE(sheet.cancelPressed());
    sheet.hideme();

    // Without Cancel the keys do nothing at all.
    sheet.showme(false);
    keytofocus::press(sheet, Qt::Key_Escape);
    keytofocus::press(sheet, Qt::Key_Period, Qt::ControlModifier);
    EXPECT_TRUE(sheet.isVisible());
    // Escape set the answer to true in the first part, so false here also shows that showme
    // dropped it.
    EXPECT_FALSE(sheet.cancelPressed());
    sheet.hideme();

    sheet.ShowMeWithCancel();
    // The plain period is tried first because the answer stays true once Cancel has been pressed.
    keytofocus::press(sheet, Qt::Key_Period);
    EXPECT_FALSE(sheet.cancelPressed());
    keytofocus::press(sheet, Qt::Key_Period, Qt::ControlModifier);
    EXPECT_TRUE(sheet.cancelPressed());
    sheet.hideme();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST(WaitSheetTest, TheSheetOutlivesTheWindowItWasShownOver) {
    waitSheet& sheet = waitSheet::instance();
    {
        auto* window = new QWidget;
        window->show();
        window->activateWindow();
        QApplication::setActiveWindow(window);
        sheet.showme(false);
        EXPECT_TRUE(sheet.isVisible());
        // Qt deletes child widgets with their parent. With this window as parent, the delete below
        // would destroy the shared instance and leave the sheet reference dangling.
        EXPECT_EQ(sheet.parentWidget(), nullptr);
        delete window;
    }
    sheet.imptext()->setText(QStringLiteral("still here"));
    sheet.hideme();
    EXPECT_FALSE(sheet.isActive);
}
