// The main window's layout pass: where it puts the top strip, the panes, the transport row,
// the meters, the album art and the knobs for a few window sizes, both layouts and the pane
// views; the album-art frame of the two-deck layout; the resize events' guard; a missing
// panel ending the pass with a report.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QMouseEvent>
#include <functional>
#include <utility>

#include "controls/AnimationKit.h"
#include "controls/ZuButton.h"
#include "controls/ZuDivider.h"
#include "controls/ZualbumArt.h"
#include "controls/Zuvu.h"
#include "controls/cPlaylistControl.h"
#include "core/UiServices.h"
#include "core/encodedecode_errors.h"
#include "decks/Controler.h"
#include "mainwindow/FormDeckWindow.h"
#include "mainwindow/compactdeck/cControllerMini.h"
#include "mainwindow/form1.h"
#include "mainwindow/mixer/FormMixerHost.h"
#include "mainwindow/mixer/Mixer.h"
#include "platform/Seam.h"
#include "support/ReportedErrors.h"
#include "support/WaitUntil.h"
#include "tools/HideButtonsDialog.h"

namespace {

struct Expected {
    const char* name;
    QRect place;  // window content coordinates
};

class WindowLayoutTest : public ::testing::Test {
  protected:
    ReportedErrors reports;
    form1 window;

    void SetUp() override {
        QWidget* frame = window.designFrame();
        const auto panel = [&](const char* name) {
            auto* widget = new QWidget(frame);
            widget->setObjectName(QString::fromLatin1(name));
            widget->hide();
            return widget;
        };
        window.startup.standIns.catBrowser = panel("CatBrowser");
        window.startup.standIns.openPlaylists = panel("loadlist1");
        window.startup.standIns.ambientPlaylist = panel("AmbientPlaylist");
        window.startup.standIns.folderView = panel("folderView");
        window.decks().makeDecks();
        window.mixerHost = std::make_unique<FormMixerHost>(window);
        window.mixerWin = new Mixer(*window.mixerHost, frame);
        window.mixerWin->setObjectName(QStringLiteral("mixerWin"));
        window.mixerWin->hide();
        window.currentView = QStringLiteral("Library");
        window.currentViewRight = QStringLiteral("Playlist");
        window.show();
        reports.shown();  // whatever an earlier test left pending
        reports.lines.clear();
    }
    void TearDown() override { EXPECT_EQ(reports.shown(), QStringList()); }

    QWidget* control(const char* name) const {
        return window.designFrame()->findChild<QWidget*>(QString::fromLatin1(name));
    }
    QRect placeOf(const char* name) const {
        const QWidget* found = control(name);
        if (!found) return {};
        return QRect(found->mapTo(window.designFrame(), QPoint(0, 0)), found->size());
    }
    // The window at this content size, laid out twice: the second pass sees the segue
    // buttons where the first put them for this size, as a settled window does.
    void layOut(const QSize& size) {
        window.resize(size + (window.size() - window.designFrame()->size()));
        ASSERT_TRUE(waitUntil([&] { return window.designFrame()->size() == size; }))
            << window.size().width() << "x" << window.size().height() << " frame "
            << window.designFrame()->width() << "x" << window.designFrame()->height() << " min "
            << window.minimumSize().width() << "x" << window.minimumSize().height() << " max "
            << window.maximumSize().width();
        window.resized_draw();
        window.resized_draw();
    }
    void expectPlaces(std::initializer_list<Expected> places) const {
        for (const Expected& e : places) {
            SCOPED_TRACE(e.name);
            EXPECT_EQ(placeOf(e.name), e.place);
        }
    }
};

TEST_F(WindowLayoutTest, CompactLayoutAtTheDesignSize) {
    layOut({800, 580});
    expectPlaces({
        {"MasterCurrentSongCanvas", {0, 0, 800, 84}},
        {"DeckMini", {101, 14, 600, 69}},
        {"MasterLibPlayCanvas", {0, 79, 800, 501}},
        {"cLibrary", {100, 107, 287, 394}},
        {"cPlaylist", {413, 107, 288, 394}},
        {"addnext", {388, 133, 23, 38}},
        {"addall", {388, 187, 23, 38}},
        {"play", {339, 519, 53, 53}},
        {"Segway", {407, 519, 53, 53}},
        {"segandset", {470, 529, 33, 33}},
        {"ptext", {38, 556, 268, 14}},
        {"looppl", {655, 521, 42, 50}},
        {"jumpto", {604, 521, 42, 50}},
        {"insertBreakButt", {-999, 521, 42, 50}},  // no room beside the segue buttons
        {"PL_rew", {529, 521, 65, 50}},
        {"vuMeter", {49, 14, 35, 69}},
        {"AlbumArt", {105, 18, 61, 61}},
        {"volControl", {745, 426, 16, 67}},
        {"previewVol", {41, 426, 16, 67}},
        // Controls inside the main canvas move with it.
        {"autoseg", {709, 121, 90, 30}},
    });
    EXPECT_FALSE(window.vuMeterNext()->isVisible());
    EXPECT_FALSE(window.vuMeterNext()->mode);
    EXPECT_EQ(window.AlbumArt()->myLeft, 0);
    EXPECT_EQ(window.AlbumArt()->myTop, 18);
    EXPECT_EQ(window.AlbumArt()->myWidth, 61);
    EXPECT_EQ(window.deckMiniRatio, 0.145924);
    EXPECT_FALSE(window.ControllerLeft->isVisible());
}

TEST_F(WindowLayoutTest, CompactLayoutGrownAndTall) {
    layOut({1000, 700});
    expectPlaces({
        {"MasterCurrentSongCanvas", {0, 0, 1000, 102}},
        {"DeckMini", {101, 14, 800, 87}},
        {"MasterLibPlayCanvas", {0, 97, 1000, 603}},
        {"cLibrary", {100, 125, 387, 496}},
        {"cPlaylist", {513, 125, 388, 496}},
        {"addnext", {488, 151, 23, 38}},
        {"play", {439, 639, 53, 53}},
        {"segandset", {570, 649, 33, 33}},
        {"ptext", {38, 676, 368, 14}},
        {"looppl", {855, 641, 42, 50}},
        {"jumpto", {804, 641, 42, 50}},
        {"insertBreakButt", {753, 641, 42, 50}},
        {"PL_rew", {678, 641, 65, 50}},
        {"vuMeter", {49, 14, 35, 87}},
        {"AlbumArt", {105, 18, 79, 79}},
        {"volControl", {945, 546, 16, 67}},
    });
    // The compact deck's width bounds the strip, also below its minimum of 65.
    layOut({800, 1000});
    EXPECT_EQ(placeOf("MasterCurrentSongCanvas").height(), 90);
    window.DeckMini()->resize(300, window.DeckMini()->height());
    window.resized_draw();
    EXPECT_EQ(placeOf("MasterCurrentSongCanvas").height(), 52);
}

TEST_F(WindowLayoutTest, TheInsertBreakButtonKeepsItsSlotFrom861PixelsWide) {
    struct Case {
        int width;
        bool hideInterfaceButtons;
        int insertBreakLeft;
    };
    const Case cases[] = {
        {861, false, 614},
        {860, false, -999},
        {800, true, 553},  // the cue-position button is hidden: nothing to make room for
    };
    HideButtonsDialog::instance().check(19)->setChecked(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        window.startup.hideInterfaceButtons = c.hideInterfaceButtons;
        layOut({c.width, 580});
        EXPECT_EQ(placeOf("insertBreakButt").x(), c.insertBreakLeft);
    }
    HideButtonsDialog::instance().check(19)->setChecked(true);
}

TEST_F(WindowLayoutTest, HiddenTransportButtonsGiveUpTheirSlots) {
    window.looppl()->hide();
    window.jumpto()->hide();
    layOut({1000, 580});
    EXPECT_EQ(placeOf("looppl").x(), 906);
    EXPECT_EQ(placeOf("jumpto").x(), 906);  // still moved to the cursor
    EXPECT_EQ(placeOf("insertBreakButt").x(), 855);
    EXPECT_EQ(placeOf("PL_rew").x(), 780);
}

TEST_F(WindowLayoutTest, PaneViewsShareOrTakeThePanes) {
    struct Case {
        const char* left;
        const char* right;
        std::initializer_list<Expected> places;
    };
    const Case cases[] = {
        {"Category",
         "Playlist",
         {{"CatBrowser", {100, 107, 140, 394}},
          {"cLibrary", {241, 107, 146, 394}},
          {"folderView", {-9999, 0, 100, 30}},
          {"loadlist1", {-9999, 0, 100, 30}}}},
        {"playlists",
         "playlist",
         {{"loadlist1", {100, 107, 140, 394}}, {"cLibrary", {241, 107, 146, 394}}}},
        {"folders",
         "playlist",
         {{"folderView", {100, 107, 287, 394}},
          {"CatBrowser", {-9999, 107, 140, 394}},
          {"cLibrary", {-9999, 107, 146, 394}}}},  // Top and Height as before
        {"requests",
         "ambient",
         {{"AmbientPlaylist", {413, 107, 288, 394}}, {"cPlaylist", {-9999, 107, 288, 394}}}},
    };
    for (QWidget* panel : {control("CatBrowser"), control("folderView"), control("loadlist1"),
                           control("AmbientPlaylist")})
        panel->setGeometry(0, 0, 100, 30);
    layOut({800, 580});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.left);
        window.currentView = QString::fromLatin1(c.left);
        window.currentViewRight = QString::fromLatin1(c.right);
        window.resized_draw();
        expectPlaces(c.places);
    }
    // The side panel's width: a third of the left width, between 140 and 250.
    window.currentView = QStringLiteral("category");
    window.currentViewRight = QStringLiteral("playlist");
    const std::pair<int, int> sides[] = {{1081, 140}, {1082, 141}, {1742, 250}, {1900, 250}};
    for (const auto& [width, side] : sides) {
        SCOPED_TRACE(width);
        layOut({width, 580});
        EXPECT_EQ(placeOf("CatBrowser").width(), side);
        EXPECT_EQ(placeOf("cLibrary").right() + 1, width / 2 - 13);
    }
}

TEST_F(WindowLayoutTest, TwoDeckLayoutPlacesTheMixerDecksMetersAndArt) {
    // Sized first: a window that is shown grows to the mixer's minimum asynchronously.
    layOut({1000, 720});
    window.showMixerWithoutAnimation();
    EXPECT_TRUE(window.mixerButt()->value());
    layOut({1000, 720});
    expectPlaces({
        {"mixerWin", {369, 2, 263, 247}},
        {"MasterLibPlayCanvas", {0, 246, 1000, 474}},
        {"cLibrary", {100, 274, 387, 367}},
        {"cPlaylist", {513, 274, 388, 367}},
        {"vuMeter", {45, 12, 31, 226}},
        {"AlbumArt", {9, 7, 68, 68}},
        {"AlbumArtNext", {924, 7, 68, 68}},
        // The column buttons above reach past the knobs' place: the knobs start below them.
        {"volControl", {945, 593, 16, 42}},
        {"previewVol", {41, 593, 16, 42}},
    });
    EXPECT_EQ(window.ControllerLeft->geometry(), QRect(85, 2, 280, 242));
    EXPECT_EQ(window.ControllerRight->geometry(), QRect(636, 2, 280, 242));
    EXPECT_TRUE(window.ControllerLeft->isVisible());
    EXPECT_TRUE(window.ControllerRight->isVisible());
    EXPECT_TRUE(window.mixerWin->isVisible());
    EXPECT_LT(placeOf("MasterCurrentSongCanvas").bottom(), 0);  // out of sight
    EXPECT_EQ(window.vuMeter()->myLeft, 45);
    EXPECT_TRUE(window.vuMeterNext()->mode);
    EXPECT_FALSE(window.vuMeterNext()->isVisible());  // the meters are off
    EXPECT_EQ(window.AlbumArtNext()->myLeft, 924);

    // With the meters on, wide enough for the largest artwork.
    window.displayVU = true;
    layOut({1400, 720});
    expectPlaces({
        {"vuMeter", {245, 12, 31, 226}},
        {"vuMeterNext", {1126, 12, 31, 226}},
        {"AlbumArt", {10, 12, 226, 226}},
        {"AlbumArtNext", {1165, 12, 226, 226}},
    });
    EXPECT_TRUE(window.vuMeterNext()->isVisible());

    // While the artwork is updated both views keep their Left but learn where to return.
    window.AlbumArt()->updating = true;
    window.displayVU = false;
    window.resized_draw();
    EXPECT_EQ(placeOf("AlbumArt").x(), 10);
    EXPECT_NE(window.AlbumArt()->myLeft, 10);
    EXPECT_EQ(placeOf("AlbumArtNext").x(), 1165);
    EXPECT_TRUE(window.vuMeterNext()->isVisible());  // meters off: its visibility stays
}

TEST_F(WindowLayoutTest, TheMixerButtonSlidesTheMixerInAndOut) {
    layOut({1000, 720});
    const auto settled = [&] {
        for (QWidget* w : {static_cast<QWidget*>(window.mixerWin), control("MasterLibPlayCanvas"),
                           control("MasterCurrentSongCanvas")})
            if (AnimationKit::runningMove(w)) return false;
        return true;
    };
    window.mixerButt()->MouseUpAt(5, 5);
    EXPECT_TRUE(window.mixerButt()->value());
    ASSERT_TRUE(waitUntil(settled, 30000));
    expectPlaces({{"mixerWin", {369, 2, 263, 247}}, {"MasterLibPlayCanvas", {0, 246, 1000, 474}}});
    EXPECT_EQ(window.ControllerLeft->geometry(), QRect(85, 2, 280, 242));
    EXPECT_LT(placeOf("MasterCurrentSongCanvas").bottom(), 0);
    EXPECT_TRUE(window.mixerWin->isEnabled());
    EXPECT_EQ(window.designFrame()->minimumSize(), QSize(840, 720));
    // The compact deck rides out of sight with the top strip.
    EXPECT_EQ(window.DeckMini()->parentWidget(), window.MasterCurrentSongCanvas());
    EXPECT_LT(placeOf("DeckMini").bottom(), 0);

    window.mixerButt()->MouseUpAt(5, 5);
    EXPECT_FALSE(window.mixerButt()->value());
    ASSERT_TRUE(waitUntil(settled, 30000));
    // The compact layout again: the strip at the top, the deck and its meter in it.
    EXPECT_EQ(placeOf("MasterCurrentSongCanvas").top(), 0);
    EXPECT_EQ(placeOf("DeckMini").top(), 14);
    EXPECT_EQ(placeOf("vuMeter").top(), 14);
    EXPECT_EQ(placeOf("vuMeter").height(), placeOf("DeckMini").height());
    // Parked above the window, disabled, still there for the next show.
    EXPECT_EQ(placeOf("mixerWin").y(), -500);
    EXPECT_FALSE(window.mixerWin->isEnabled());
    EXPECT_FALSE(window.mixerWin->isHidden());
    EXPECT_EQ(window.designFrame()->minimumSize(), QSize(800, 580));
}

TEST_F(WindowLayoutTest, TheLeftMeterNarrowsBesideTheLeftDeck) {
    // Sized first: a window that is shown grows to the mixer's minimum asynchronously.
    layOut({950, 720});
    window.showMixerWithoutAnimation();
    // Window width -> the left deck's Left (width / 2 - 131 - 284) -> meter left and width.
    struct Case {
        int width;
        int meterLeft;
        int meterWidth;
    };
    const Case cases[] = {{950, 20, 31}, {930, 14, 27}, {890, 14, 7}, {888, 14, 0}, {886, 14, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        layOut({c.width, 720});
        EXPECT_EQ(placeOf("vuMeter").x(), c.meterLeft);
        EXPECT_EQ(placeOf("vuMeter").width(), c.meterWidth);
    }
}

TEST_F(WindowLayoutTest, TheAlbumArtFrameFollowsTheWindowAndTheDecks) {
    window.mixerWin->setFixedSize(300, 247);
    window.ControllerLeft->setFixedSize(250, 242);
    window.vuMeter()->resize(40, 226);
    struct SizeCase {
        int width;
        bool meters;
        int size;
        int top;
    };
    const SizeCase sizes[] = {
        {1000, false, 80, 8},   {1001, false, 80, 8},  {1000, true, 226, 12},
        {1900, false, 226, 12}, {1140, false, 150, 9},
    };
    for (const SizeCase& c : sizes) {
        SCOPED_TRACE(c.width);
        window.resize(QSize(c.width, 720) + (window.size() - window.designFrame()->size()));
        ASSERT_TRUE(waitUntil([&] { return window.designFrame()->width() == c.width; }));
        window.displayVU = c.meters;
        EXPECT_EQ(window.albumArtSize(), c.size);
        EXPECT_EQ(window.albumArtTop(), c.top);
    }
    window.resize(QSize(1000, 720) + (window.size() - window.designFrame()->size()));
    ASSERT_TRUE(waitUntil([&] { return window.designFrame()->width() == 1000; }));
    window.displayVU = false;
    ASSERT_EQ(window.albumArtSize(), 80);
    // The left deck's Left -> the playing track's view, kept apart by 2 to 10 pixels and
    // moved wholly out once more than half of it would be outside.
    const std::pair<int, int> lefts[] = {{300, 210}, {90, 5},   {82, 0},
                                         {60, -22},  {42, -40}, {41, -80}};
    for (const auto& [base, left] : lefts) {
        SCOPED_TRACE(base);
        window.ControllerLeft->move(base, 2);
        EXPECT_EQ(window.albumArtLeft(), left);
    }
    const std::pair<int, int> rights[] = {{700, 710}, {930, 932}, {958, 960}, {959, 1080}};
    for (const auto& [edge, left] : rights) {
        SCOPED_TRACE(edge);
        window.ControllerRight->move(edge - window.ControllerRight->width(), 2);
        EXPECT_EQ(window.albumArtNextLeft(), left);
    }
}

TEST_F(WindowLayoutTest, KnobsStartBelowAButtonThatReachesTheirPlace) {
    layOut({800, 580});
    struct Case {
        int buttonBottom;
        QRect knob;
    };
    const int labelTop = placeOf("VolLabel").y();
    const Case cases[] = {{423, {745, 426, 16, 67}}, {430, {745, 433, 16, labelTop - 436}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.buttonBottom);
        QWidget* button = window.avViewButt();
        button->move(button->x(),
                     button->y() + c.buttonBottom - placeOf("avViewButt").bottom() - 1);
        window.resized_draw();
        EXPECT_EQ(placeOf("volControl"), c.knob);
    }
    window.avViewButt()->hide();
    window.resized_draw();
    EXPECT_EQ(placeOf("volControl"), QRect(745, 426, 16, 67));
}

// Runs `action` once, at the first move of the watched control.
struct AtFirstMove : QObject {
    std::function<void()> action;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Move && action) std::exchange(action, nullptr)();
        return false;
    }
};

TEST_F(WindowLayoutTest, AResizeEventDuringAPassRunsThePassAgainSoTheLastSizeWins) {
    layOut({800, 580});
    const QPoint settled = placeOf("cLibrary").topLeft();
    window.cLibrary()->move(5, 5);
    // While the pass runs, another resize event arrives and leaves the pane out of place, as
    // a size that changed under the pass would.
    AtFirstMove nested;
    nested.action = [&] {
        window.Event_Resizing();
        window.cLibrary()->move(5, 5);
    };
    window.cLibrary()->installEventFilter(&nested);
    window.Event_Resizing();
    window.cLibrary()->removeEventFilter(&nested);
    EXPECT_FALSE(nested.action);
    EXPECT_EQ(placeOf("cLibrary").topLeft(), settled);
    EXPECT_TRUE(window.isResizing);
    EXPECT_FALSE(window.blockDoubleResizeDraw);

    // An ended resize arriving during a live pass makes the repeat the ended pass.
    window.cLibrary()->move(5, 5);
    nested.action = [&] { window.Event_Resized(); };
    window.cLibrary()->installEventFilter(&nested);
    window.Event_Resizing();
    window.cLibrary()->removeEventFilter(&nested);
    EXPECT_FALSE(window.isResizing);
    EXPECT_EQ(placeOf("cLibrary").topLeft(), settled);
}

TEST_F(WindowLayoutTest, AMissingPanelEndsThePassWithAReport) {
    layOut({800, 580});
    delete window.startup.standIns.folderView;
    window.startup.standIns.folderView = nullptr;
    window.currentView = QStringLiteral("folders");
    window.cLibrary()->move(7, 7);
    layOut({900, 580});
    // The resize's own pass may be reported before the test's passes run, or may still be
    // pending when they fail: one report or two, each of the missing panel.
    const QStringList shown = reports.shown();
    EXPECT_GE(shown.size(), 1);
    EXPECT_LE(shown.size(), 2);
    for (const QString& line : shown)
        EXPECT_EQ(line,
                  QStringLiteral("NilObject: a control of the main window (form1.resized_draw)"));
    reports.lines.clear();
    // The steps before the left pane ran; the pane itself kept its place.
    EXPECT_EQ(placeOf("play").x(), 450 - 53 - 8);
    EXPECT_EQ(window.cLibrary()->pos(), QPoint(7, 7));
    // The pass at the end of the resize (a quarter of a second later) meets the same gap:
    // it is waited for here, so that its report is not taken for another test's.
    window.currentView = QStringLiteral("Library");
    EXPECT_TRUE(waitUntil([&] { return !window.isResizing; }));
    reports.shown();
    reports.lines.clear();
}

TEST_F(WindowLayoutTest, DraggingTheTopStripsLowerEdgeSetsItsShareOfTheHeight) {
    layOut({800, 580});
    QWidget* strip = window.MasterCurrentSongCanvas();
    const auto send = [&](QEvent::Type type, int y) {
        const QPointF local(200, y);
        QMouseEvent event(type, local, strip->mapToGlobal(local), Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(strip, &event);
    };
    // A press above the grab band starts nothing.
    send(QEvent::MouseButtonPress, 84 - 16);
    send(QEvent::MouseMove, 84 - 30);
    send(QEvent::MouseButtonRelease, 84 - 30);
    EXPECT_EQ(window.deckMiniRatio, 0.145924);
    // Up by 10: 74 of 580; down by 20: 104 of 580, which the compact deck's bound cuts to 90.
    send(QEvent::MouseButtonPress, 84 - 5);
    send(QEvent::MouseMove, 84 - 15);
    EXPECT_DOUBLE_EQ(window.deckMiniRatio, 74.0 / 580);
    EXPECT_EQ(placeOf("MasterCurrentSongCanvas").height(), 74);
    EXPECT_EQ(placeOf("MasterLibPlayCanvas").y(), 69);
    send(QEvent::MouseMove, 84 + 15);
    EXPECT_DOUBLE_EQ(window.deckMiniRatio, 104.0 / 580);
    EXPECT_EQ(placeOf("MasterCurrentSongCanvas").height(), 90);
    // Never below 35, which the pass then raises to its minimum of 65.
    send(QEvent::MouseMove, 84 - 200);
    EXPECT_DOUBLE_EQ(window.deckMiniRatio, 35.0 / 580);
    EXPECT_EQ(placeOf("MasterCurrentSongCanvas").height(), 65);
    send(QEvent::MouseButtonRelease, 84 - 200);
    send(QEvent::MouseMove, 84);
    EXPECT_DOUBLE_EQ(window.deckMiniRatio, 35.0 / 580);
}

}  // namespace
