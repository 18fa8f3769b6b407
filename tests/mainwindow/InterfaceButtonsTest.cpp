// The main window's buttons as the button visibility dialog and the button states leave
// them: hidden buttons stay hidden across a restart while the preference hides buttons, the
// button columns close their gaps, and the selection- and playlist-dependent buttons follow
// the panes' lists.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "StartupFixture.h"
#include "controls/ZuButton.h"
#include "controls/ZuKnob.h"
#include "controls/ZuLabelColor.h"
#include "controls/ZuList.h"
#include "controls/cPlaylistControl.h"
#include "core/SettingsIds.h"
#include "core/UiServicesDouble.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "mainwindow/buttons/ButtonStates.h"
#include "mainwindow/form1.h"
#include "mainwindow/form1_layoutGeometry.h"
#include "mainwindow/panes/FormLibraryPanes.h"
#include "platform/Seam.h"
#include "tools/HideButtonsDialog.h"

namespace {

// One run of the program's main window on the fixture's home: built and opened.
struct ProgramRun {
    // Declared before the seam, which takes its address, so the window is built first and
    // destroyed last.
    form1 window;
    ScopedSeam<encodedecode::MainWindowService> seam{&window};
    explicit ProgramRun(StartupFixture& f) {
        // The options must be in place before Open() runs. The prompts belong to the fixture, so
        // the fixture has to outlive the run.
        window.startup.options.prompts = &f.prompts;
        window.startup.options.folders = f.folders();
        window.startup.options.splashMinimumTicks = 0;
        window.startup.options.requestQuit = [] {};
        // A null MIDI system keeps the run independent of the machine's MIDI devices.
        window.startup.options.midiSystem = [] {
            return std::unique_ptr<platform::midi::MidiSystem>();
        };
        window.Open();
    }
    // This body runs before the members are destroyed, so the shared database pointer is cleared
    // while the window still exists.
    ~ProgramRun() { zuDbMod::setZuData(nullptr); }
    bool shown(QWidget* w) const { return WindowCoords::visible(w); }
    // Tops are all taken relative to the design frame, so those of different buttons can be
    // subtracted from each other.
    int top(QWidget* w) const { return WindowCoords(window.designFrame()).top(w); }
};

class InterfaceButtonsTest : public ::testing::Test {
  protected:
    UiServicesDouble ui;
    // One home serves every run within a test; the settings stored there are what a later run
    // starts from.
    StartupFixture home;
    void SetUp() override { zuDbMod::setZuData(nullptr); }
};

}  // namespace

// Five runs share one home, each in its own block so that a window is gone before the next opens:
// hide, restart, preference off, restore, restart.
TEST_F(InterfaceButtonsTest, HiddenButtonsStayHiddenAcrossARestartAndComeBack) {
    StartupFixture::set(SettingsIds::HideInterfaceButtons, QStringLiteral("1"));
    {
        ProgramRun run(home);
        EXPECT_TRUE(run.shown(run.window.Logbutt())) << "nothing stored: all shown";
        // Both the startup flag and the seam must report hiding as on, or unticking boxes would
        // prove nothing.
        ASSERT_TRUE(run.window.startup.hideInterfaceButtons);
        ASSERT_TRUE(Seam<hidebuttons::InterfaceButtons>::get().hidingOn());
        HideButtonsDialog& dialog = HideButtonsDialog::instance();
        for (int position : {12, 14, 23}) dialog.check(position)->setChecked(false);
        dialog.OKbutt()->click();
        EXPECT_FALSE(run.shown(run.window.Logbutt()));
        EXPECT_FALSE(run.shown(run.window.save()));
        EXPECT_FALSE(run.shown(run.window.volControl()));
        EXPECT_FALSE(run.shown(run.window.VolLabel()));
        // The spacing check below measures from this button, so it has to be visible.
        EXPECT_TRUE(run.shown(run.window.mixerButt()));
        // The right column closes up: Clear takes Save's place below Log.
        EXPECT_EQ(run.top(run.window.clearpl()) - run.top(run.window.mixerButt()),
                  run.top(run.window.mixerButt()) - run.top(run.window.rulesToggle()));
        // One digit per box position, 26 in all, counted from the left, with 1 for hidden. Digits
        // 12, 14 and 23 are the boxes unticked above; digit 7 is also 1, though this test does not
        // touch that box.
        EXPECT_EQ(StartupFixture::get(SettingsIds::HiddenButtonsMask),
                  QStringLiteral("00000010000101000000001000"));
    }
    {
        // No box is touched in this run, so what is hidden comes from the stored settings alone.
        ProgramRun again(home);
        EXPECT_FALSE(again.shown(again.window.Logbutt())) << "the choice holds after a restart";
        EXPECT_FALSE(again.shown(again.window.save()));
        EXPECT_FALSE(again.shown(again.window.volControl()));
        EXPECT_TRUE(again.shown(again.window.clearpl()));
    }
    // Only the preference changes between the runs; it is stored before the window opens because
    // the run picks it up at its start.
    StartupFixture::set(SettingsIds::HideInterfaceButtons, QStringLiteral("0"));
    {
        ProgramRun off(home);
        EXPECT_TRUE(off.shown(off.window.Logbutt())) << "with hiding off every button shows";
        EXPECT_TRUE(off.shown(off.window.save()));
        EXPECT_TRUE(off.shown(off.window.volControl()));
    }
    StartupFixture::set(SettingsIds::HideInterfaceButtons, QStringLiteral("1"));
    {
        ProgramRun restored(home);
        HideButtonsDialog& dialog = HideButtonsDialog::instance();
        for (int position : {12, 14, 23}) dialog.check(position)->setChecked(true);
        // Applies the boxes without pressing OK. The last run then checks that the choice was
        // stored as well.
        dialog.updateButtons();
        EXPECT_TRUE(restored.shown(restored.window.Logbutt()));
        EXPECT_TRUE(restored.shown(restored.window.save()));
    }
    {
        ProgramRun last(home);
        EXPECT_TRUE(last.shown(last.window.save())) << "restored buttons stay after a restart";
    }
}

// The left pane's switches show Add All only as its box allows while buttons are hidden.
TEST_F(InterfaceButtonsTest, AddAllStaysHiddenWhenThePaneSwitchesAndItsBoxIsOff) {
    StartupFixture::set(SettingsIds::HideInterfaceButtons, QStringLiteral("1"));
    ProgramRun run(home);
    HideButtonsDialog& dialog = HideButtonsDialog::instance();
    dialog.check(26)->setChecked(false);
    dialog.OKbutt()->click();
    ASSERT_FALSE(run.shown(run.window.addall()));
    ZuButtonMod::ZuButton* category = run.window.browseCategories();
    for (const char* view : {"category", "library"}) {
        QTest::qWait(1300);  // the pane takes one switch a second
        QTest::mouseClick(category, Qt::LeftButton, {}, category->rect().center());
        // Confirms that the click really switched the pane; a click that was ignored would leave
        // the button hidden and let the next check pass for nothing.
        ASSERT_EQ(run.window.currentView.toLower(), QString::fromLatin1(view));
        EXPECT_FALSE(run.shown(run.window.addall())) << view;
    }
    // Ticking the box brings the button back, which shows that the box was what kept it hidden.
    dialog.check(26)->setChecked(true);
    dialog.updateButtons();
    EXPECT_TRUE(run.shown(run.window.addall()));
}
