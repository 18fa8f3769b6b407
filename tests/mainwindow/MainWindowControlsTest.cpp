// The main window's controls: each at its design place in window coordinates, and where the
// lock edges take it when the window grows; hidden, disabled and captioned as made; the timers'
// periods and modes.
#include <gtest/gtest.h>

#include <QLabel>

#include "controls/Timer.h"
#include "controls/ZuButton.h"
#include "controls/ZuDivider.h"
#include "controls/ZuIcons.h"
#include "controls/ZuKnob.h"
#include "controls/ZuLabelColor.h"
#include "controls/Zuvu.h"
#include "controls/cPlaylistControl.h"
#include "core/TR.h"
#include "core/encodedecode_errors.h"
#include "core/encodedecode_windowplacement.h"
#include "mainwindow/compactdeck/cControllerMini.h"
#include "mainwindow/form1.h"
#include "support/WaitUntil.h"

namespace {

// The two rectangles show a control's locks, as the window grows by 200 x 120. Locked to the right
// edge, autoseg moves from x 709 to 909. Locked to the bottom, Segway moves from y 519 to 639.
// Locked to top and bottom, cPlaylist keeps its place and grows from 403 to 523 high.
struct Place {
    const char* name;
    QRect design;  // at 800 x 580
    QRect grown;   // at 1000 x 700
};

// Window content coordinates, also for the controls inside the two canvases.
const Place kPlaces[] = {
    {"MasterCurrentSongCanvas", {0, 0, 800, 75}, {0, 0, 1000, 75}},
    {"vuMeter", {21, 12, 40, 52}, {21, 12, 40, 52}},
    {"vuMeterNext", {727, 12, 50, 52}, {927, 12, 50, 52}},
    {"defseg", {722, 14, 65, 50}, {922, 14, 65, 50}},
    {"defsegLabel1", {723, 15, 63, 23}, {923, 15, 63, 23}},
    {"defsegLabel2", {730, 39, 50, 23}, {930, 39, 50, 23}},
    {"MasterLibPlayCanvas", {0, 70, 800, 510}, {0, 70, 1000, 630}},
    {"autoseg", {709, 112, 90, 30}, {909, 112, 90, 30}},
    {"mixerButt", {709, 214, 90, 30}, {909, 214, 90, 30}},
    {"randomButt", {709, 350, 90, 30}, {909, 350, 90, 30}},
    {"loadlist", {1, 146, 90, 30}, {1, 146, 90, 30}},
    {"save", {709, 282, 90, 30}, {909, 282, 90, 30}},
    {"clearpl", {709, 316, 90, 30}, {909, 316, 90, 30}},
    {"playthru", {732, 521, 42, 50}, {932, 641, 42, 50}},
    {"looppl", {641, 521, 42, 50}, {841, 641, 42, 50}},
    {"jumpto", {594, 521, 42, 50}, {794, 641, 42, 50}},
    {"PL_rew", {523, 521, 65, 50}, {723, 641, 65, 50}},
    {"Segway", {408, 519, 53, 53}, {408, 639, 53, 53}},
    {"segandset", {471, 529, 33, 33}, {471, 649, 33, 33}},
    {"play", {338, 519, 53, 53}, {338, 639, 53, 53}},
    {"Logbutt", {709, 248, 90, 30}, {909, 248, 90, 30}},
    {"volControl", {745, 426, 16, 67}, {945, 546, 16, 67}},
    {"eventsToggle", {709, 146, 90, 30}, {909, 146, 90, 30}},
    {"avViewButt", {709, 384, 90, 30}, {909, 384, 90, 30}},
    {"insertBreakButt", {688, 521, 42, 50}, {888, 641, 42, 50}},
    {"settings", {1, 384, 90, 30}, {1, 384, 90, 30}},
    {"Note", {1, 248, 90, 30}, {1, 248, 90, 30}},
    {"previewbutt", {1, 282, 90, 30}, {1, 282, 90, 30}},
    {"edit", {1, 316, 90, 30}, {1, 316, 90, 30}},
    {"hotkeysbutt", {1, 180, 90, 30}, {1, 180, 90, 30}},
    {"addsong", {1, 350, 90, 30}, {1, 350, 90, 30}},
    {"browseCategories", {1, 112, 90, 30}, {1, 112, 90, 30}},
    {"previewVol", {41, 426, 16, 67}, {41, 546, 16, 67}},
    {"pmovestop", {101, 518, 21, 16}, {101, 638, 21, 16}},
    {"pmoveback", {124, 516, 25, 21}, {124, 636, 25, 21}},
    {"pmovefoward", {150, 516, 25, 21}, {150, 636, 25, 21}},
    {"pplayend", {176, 518, 21, 16}, {176, 638, 21, 16}},
    {"pCurrentPos", {101, 538, 98, 16}, {101, 658, 98, 16}},
    {"pcurrenttime", {37, 516, 64, 22}, {37, 636, 64, 22}},
    {"previewLock", {38, 539, 50, 15}, {38, 659, 50, 15}},
    {"ptext", {38, 556, 237, 14}, {38, 676, 237, 14}},
    {"Logo", {26, 522, 164, 42}, {26, 642, 164, 42}},
    {"rulesToggle", {709, 180, 90, 30}, {909, 180, 90, 30}},
    {"previewVolLabel", {24, 498, 51, 14}, {24, 618, 51, 14}},
    {"VolLabel", {728, 498, 50, 14}, {928, 618, 50, 14}},
    {"addnext", {373, 125, 23, 38}, {373, 125, 23, 38}},
    {"addall", {373, 194, 23, 38}, {373, 194, 23, 38}},
    {"dBSeg", {6, 425, 21, 149}, {6, 545, 21, 149}},
    {"cPlaylist", {417, 98, 255, 403}, {417, 98, 255, 523}},
    {"cLibrary", {101, 98, 255, 403}, {101, 98, 255, 523}},
    {"Requests2", {1, 214, 90, 30}, {1, 214, 90, 30}},
    {"PreviewBPMTap", {208, 516, 48, 38}, {208, 636, 48, 38}},
    {"previewBPM", {212, 515, 40, 16}, {212, 635, 40, 16}},
    {"AlbumArtNext", {-45, -8, 15, 15}, {-45, -8, 15, 15}},
    {"DeckMini", {101, 14, 600, 50}, {101, 14, 800, 50}},
    {"AlbumArt", {-45, -31, 15, 15}, {-45, -31, 15, 15}},
};

class MainWindowControlsTest : public ::testing::Test {
  protected:
    form1 window;

    // The search goes through all descendants, so it also finds controls that sit inside a canvas.
    // The result is null when no widget has that object name.
    QWidget* control(const char* name) const {
        return window.designFrame()->findChild<QWidget*>(QString::fromLatin1(name));
    }
    // A widget's own geometry is relative to its parent, so the origin is mapped to the design
    // frame to make controls inside a canvas comparable with those outside. An unknown name gives
    // an empty rectangle, which equals no row of the table, so a missing control fails the
    // comparison instead of crashing.
    QRect placeOf(const char* name) const {
        const QWidget* found = control(name);
        if (!found) return {};
        return QRect(found->mapTo(window.designFrame(), QPoint(0, 0)), found->size());
    }
    // Resizes the window so that its content (the design frame) has the given size.
    void contentSize(const QSize& size) {
        // The window may be larger than its design frame. The present difference between the two
        // is added to the wanted size: with a frame of 800 x 580 in a window of 800 x 604, asking
        // for 1000 x 700 resizes the window to 1000 x 724.
        window.resize(size + (window.size() - window.designFrame()->size()));
        // The frame may take its new size only once events have run. A failed ASSERT here leaves
        // this helper alone; the calling test goes on to its comparisons.
        ASSERT_TRUE(waitUntil([&] { return window.designFrame()->size() == size; }));
    }
};

TEST_F(MainWindowControlsTest, ControlsStandAtTheirDesignPlacesAndFollowTheirLocks) {
    // Shown before the first resize, because Qt holds back the resize events of a hidden widget
    // until it is shown.
    window.show();
    contentSize({800, 580});
    for (const Place& place : kPlaces) {
        SCOPED_TRACE(place.name);
        EXPECT_EQ(placeOf(place.name), place.design);
    }
    contentSize({1000, 700});
    for (const Place& place : kPlaces) {
        SCOPED_TRACE(place.name);
        EXPECT_EQ(placeOf(place.name), place.grown);
    }
    // Going back to the first size shows that the locks add up no error: each control must return
    // to exactly its design place, not merely near it.
    contentSize({800, 580});
    for (const Place& place : kPlaces) {
        SCOPED_TRACE(place.name);
        EXPECT_EQ(placeOf(place.name), place.design);
    }
}

TEST_F(MainWindowControlsTest, TheMetersLeaveTheTopStripForTheWindow) {
    // The parent decides what moves a meter: as a child of the frame it does not follow the
    // strip's geometry.
    EXPECT_EQ(window.vuMeter()->parentWidget(), window.designFrame());
    EXPECT_EQ(window.vuMeterNext()->parentWidget(), window.designFrame());
    // The strip changing its place and height leaves them where they are.
    window.MasterCurrentSongCanvas()->setGeometry(0, 20, 800, 120);
    EXPECT_EQ(placeOf("vuMeter"), QRect(21, 12, 40, 52));
    EXPECT_EQ(placeOf("vuMeterNext"), QRect(727, 12, 50, 52));
    // In contrast to the meters, defseg moves along with the strip: the strip's top went from 0 to
    // 20, so defseg's top goes from 14 to 34. The greater height of the strip changes nothing.
    EXPECT_EQ(placeOf("defseg"), QRect(722, 34, 65, 50));
}

TEST_F(MainWindowControlsTest, HiddenAndDisabledAsMade) {
    // The window is not shown in this test, so isVisible() would be false for every control.
    // isHidden() tells whether the control itself was hidden, whatever its parents' state.
    const char* hidden[] = {"vuMeterNext",     "previewVol", "pCurrentPos",   "previewLock",
                            "previewVolLabel", "dBSeg",      "PreviewBPMTap", "previewBPM"};
    for (const char* name : hidden) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(control(name)->isHidden());
    }
    for (const Place& place : kPlaces) {
        // Every control of the place table that is missing from the hidden list must not be
        // hidden, so a newly hidden control has to be entered above. qstrcmp compares the
        // characters; comparing the pointers would not be reliable.
        if (std::find_if(std::begin(hidden), std::end(hidden), [&](const char* name) {
                return qstrcmp(name, place.name) == 0;
            }) != std::end(hidden))
            continue;
        SCOPED_TRACE(place.name);
        EXPECT_FALSE(control(place.name)->isHidden());
    }
    // Play is enabled from the start: its press starts a stopped playlist.
    EXPECT_TRUE(window.play()->isEnabled());
    EXPECT_TRUE(window.Segway()->isEnabled());
}

// The preview strip's and the compact deck's buttons draw artwork of the program's own
// bundle, not an empty face.
TEST_F(MainWindowControlsTest, TheStripsAndTheCompactDecksButtonsDrawBundledIcons) {
    const cControllerMini* mini = window.DeckMini();
    ASSERT_NE(mini, nullptr);
    // The compact deck has buttons of its own, which share some icon names with the preview strip,
    // so both sets are checked through one table.
    const std::pair<ZuButtonMod::ZuButton*, const char*> icons[] = {
        {window.previewbutt(), "iPreview"},    {window.pmovestop(), "iStop"},
        {window.pmoveback(), "iRewind"},       {window.pmovefoward(), "iFastForward"},
        {window.pplayend(), "iPlayEnd"},       {window.PreviewBPMTap(), "iTap"},
        {mini->playpausecur(), "iPause"},      {mini->playcurend(), "iPlayEnd"},
        {mini->fastforward(), "iFastForward"}, {mini->rewind(), "iRewind"},
    };
    for (const auto& [button, icon] : icons) {
        SCOPED_TRACE(icon);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->pdf, QString::fromLatin1(icon));
        // The right name alone would not show that there is artwork behind it, so the data found
        // under that name must contain an SVG element.
        EXPECT_TRUE(ZuIcons::iconData(button->pdf).contains("<svg"));
    }
    EXPECT_TRUE(ZuIcons::iconData(QStringLiteral("iPlay")).contains("<svg"));  // shown while paused
}

TEST_F(MainWindowControlsTest, CaptionsAndLabelsAreTheLookedUpTexts) {
    // Expected captions come from the same TR lookups the program has, so the test does not depend
    // on the wording. Segway has an empty caption and must still be bold.
    const std::pair<ZuButtonMod::ZuButton*, QString> captions[] = {
        {window.autoseg(), TR::TRAutoSeg()},           {window.mixerButt(), TR::TRMixer()},
        {window.loadlist(), TR::TRPlaylists()},        {window.PL_rew(), TR::TRCuePosition()},
        {window.hotkeysbutt(), TR::TRHotKeys()},       {window.addsong(), TR::TRImport()},
        {window.browseCategories(), TR::TRCategory()}, {window.rulesToggle(), TR::TRRules()},
        {window.Requests2(), TR::TRRequests()},        {window.Segway(), QString()},
    };
    for (const auto& [button, caption] : captions) {
        SCOPED_TRACE(button->objectName().toStdString());
        EXPECT_EQ(button->Caption(), caption);
        EXPECT_TRUE(button->Bold);
    }
    // The bold captions but for the segue-and-set button and the preview strip's arrows.
    for (ZuButtonMod::ZuButton* plain : {window.segandset(), window.pmoveback()})
        EXPECT_FALSE(plain->Bold) << plain->objectName().toStdString();
    EXPECT_EQ(window.defsegLabel1()->text(), QStringLiteral("No Custom\nSegue Set"));
    EXPECT_EQ(window.VolLabel()->text(), TR::TRMain());
    EXPECT_EQ(window.previewVolLabel()->text(), TR::TRCue());
    EXPECT_TRUE(window.loadlist()->captionOnLeft);
    EXPECT_FALSE(window.autoseg()->captionOnLeft);
    EXPECT_FALSE(window.play()->drawCaption);
    // The small segue button is the one with a tooltip; the buttons that show only an icon
    // have none.
    EXPECT_EQ(window.segandset()->toolTip(), QStringLiteral("Segue and set new end time."));
    // The tooltip is a property that can be read while a widget is hidden, so PreviewBPMTap can
    // stand in this list although it starts hidden.
    for (const QWidget* icon : {window.addnext(), window.addall(), window.jumpto(), window.Segway(),
                                window.play(), window.pmovestop(), window.pmoveback(),
                                window.pmovefoward(), window.pplayend(), window.PreviewBPMTap()})
        EXPECT_TRUE(icon->toolTip().isEmpty()) << icon->objectName().toStdString();
    EXPECT_EQ(window.cPlaylist()->ViewName(), TR::TRPlaylist());
    EXPECT_EQ(window.cLibrary()->ViewName(), TR::TRLibrary());
    // Both are reached through the same kind of control, so this makes sure that the two accessors
    // do not return one shared object.
    EXPECT_NE(window.cPlaylist(), window.cLibrary());
}

// Checks the limits as the window sets them at creation, before any track is loaded or level
// restored by this test.
TEST_F(MainWindowControlsTest, FadersTakeTheirRanges) {
    EXPECT_EQ(window.volControl()->minimum(), 0);
    EXPECT_EQ(window.volControl()->maximum(), 300);
    EXPECT_TRUE(window.volControl()->reverse);
    EXPECT_EQ(window.previewVol()->maximum(), 511);
    EXPECT_EQ(window.previewVol()->value(), 0);
    EXPECT_EQ(window.pCurrentPos()->maximum(), 0);
}

TEST_F(MainWindowControlsTest, LabelsShowPlainTextOnly) {
    const QList<QLabel*> labels = window.findChildren<QLabel*>();
    // Without any label the loop below would pass without checking anything.
    ASSERT_FALSE(labels.isEmpty());
    for (const QLabel* label : labels) {
        SCOPED_TRACE(label->objectName().toStdString());
        EXPECT_EQ(label->textFormat(), Qt::PlainText);
    }
    // Text with tags is what Qt's automatic format would take for rich text. The format must still
    // be plain after such a text is set, so that a title with tags is displayed letter by letter.
    window.ptext()->setText(QStringLiteral("<b>Title</b>"));
    EXPECT_EQ(window.ptext()->textFormat(), Qt::PlainText);
}

TEST_F(MainWindowControlsTest, TimersTakeTheirPeriodsAndOnlyTwoRunAtCreation) {
    struct TimerCase {
        Timer* timer;
        int period;
        int mode;
    };
    // CueNextDelay and AutoSyncTimer are the two entries in mode Multiple. The main loop's timer
    // is among those that are off, so creating a form1 does not start the main loop.
    const TimerCase cases[] = {
        {window.jumpSearchTimer(), 250, Timer::Off},
        {window.CueNextDelay(), 100, Timer::Multiple},
        {window.KeepHDSpinning(), 30000, Timer::Off},
        {window.RulesCheck(), 6000, Timer::Off},
        {window.mainLoopTimer2(), 35, Timer::Off},
        {window.SerialBreakFailSafe(), 305000, Timer::Off},
        {window.DropImportTimer(), 200, Timer::Off},
        {window.mydeltimer(), 100, Timer::Off},
        {window.BufferStreamTimer(), 1000, Timer::Off},
        {window.AutoSyncTimer(), 15000, Timer::Multiple},
        {window.previewBPMSave(), 3000, Timer::Off},
    };
    for (const TimerCase& c : cases) {
        // Checked before the trace line, which already reads the timer's name.
        ASSERT_NE(c.timer, nullptr);
        SCOPED_TRACE(c.timer->objectName().toStdString());
        EXPECT_EQ(c.timer->Period(), c.period);
        EXPECT_EQ(c.timer->mode(), c.mode);
    }
}

TEST_F(MainWindowControlsTest, AResizeBeforeOpenAppliesTheLocksAndReportsNothing) {
    // A precondition: the resize must cope with a window whose mixer has not been built yet.
    ASSERT_EQ(window.mixerWin, nullptr);
    // An error an earlier test of this process reported may still wait for its timer.
    waitUntil([] { return !encodedecode::errorPending(); });
    window.show();
    contentSize({900, 640});
    // Called directly as well, so that the layout code has surely run before the error check.
    window.resized_draw();
    EXPECT_FALSE(encodedecode::errorPending());
    // The content is 100 wider and 60 higher than the design: cLibrary grows from 403 to 463, and
    // rulesToggle moves from x 709 to 809.
    EXPECT_EQ(placeOf("cLibrary"), QRect(101, 98, 255, 463));
    EXPECT_EQ(placeOf("rulesToggle"), QRect(809, 180, 90, 30));
}

}  // namespace

// The ids are collected in the list passed in, and their order is compared too. The fixture's
// unnamed namespace can still be reached here, being in the same source file.
TEST_F(MainWindowControlsTest, TheMainWindowRemembersItsFrameUnderItsOwnIds) {
    QList<std::int64_t> ids;
    encodedecode::windowPositionPrefs(window, ids);
    EXPECT_EQ(ids, (QList<std::int64_t>{3100, 3101, 3102, 3103}));
}
