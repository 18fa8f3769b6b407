// The main window's button states, the panes settled after a slide, full screen's frame on
// the way back, and the window's own events (background clicks, the centre-column watch,
// the horizontal wheel over the mixer, moves, the logo), on the window as the program
// builds it with plain panels in the side panes.
#include <gtest/gtest.h>

#include <QTest>
#include <QWheelEvent>
#include <functional>

#include "StartupFixture.h"
#include "controls/Canvas.h"
#include "controls/ZuButton.h"
#include "controls/ZuFloatingScrollBar.h"
#include "controls/ZuKnob.h"
#include "controls/ZuList.h"
#include "controls/cPlaylistControl.h"
#include "core/SettingsIds.h"
#include "core/UiServices.h"
#include "core/encodedecode_settings.h"
#include "mainwindow/FormDeckWindow.h"
#include "mainwindow/FormHelp.h"
#include "mainwindow/buttons/ButtonStates.h"
#include "mainwindow/form1.h"
#include "mainwindow/form1_layoutGeometry.h"
#include "mainwindow/mixer/FormMixerHost.h"
#include "mainwindow/mixer/Mixer.h"
#include "mainwindow/window/FullScreenMode.h"
#include "mainwindow/window/PaneSettle.h"
#include "mainwindow/window/WindowEvents.h"
#include "platform/Seam.h"
#include "platform/TickClock.h"
#include "support/WaitUntil.h"
#include "tools/Splash1.h"

namespace {

// Builds by hand the parts of the opened window that the tests need: side panels, decks, mixer,
// pane settling and window events. Each test gets a new window, so no state passes from one test
// to the next.
class MainWindowEventsTest : public ::testing::Test {
  protected:
    form1 window;

    // The order matters: the panels, decks, mixer and view names are in place before PaneSettle
    // and WindowEvents are attached, and the window is shown last.
    void SetUp() override {
        QWidget* frame = window.designFrame();
        const auto panel = [&](const char* name) {
            auto* widget = new QWidget(frame);
            widget->setObjectName(QString::fromLatin1(name));
            return widget;
        };
        // Plain widgets take the place of the real side panes. The design frame is their parent,
        // so Qt deletes them with it.
        window.startup.standIns.catBrowser = panel("CatBrowser");
        window.startup.standIns.openPlaylists = panel("loadlist1");
        window.startup.standIns.ambientPlaylist = panel("AmbientPlaylist");
        window.startup.standIns.folderView = panel("folderView");
        window.decks().makeDecks();
        window.mixerHost = std::make_unique<FormMixerHost>(window);
        // The mixer takes its host by reference, so the host is made first. It starts hidden, in
        // line with a mixer button that is off.
        window.mixerWin = new Mixer(*window.mixerHost, frame);
        window.mixerWin->hide();
        window.currentView = QStringLiteral("Library");
        window.currentViewRight = QStringLiteral("Playlist");
        PaneSettle::attach(window);
        WindowEvents::attach(window);
        window.show();
    }
    ZuList& playlist() { return *window.cPlaylist()->list(); }
    ZuList& library() { return *window.cLibrary()->list(); }
    static bool shown(QWidget* w) { return WindowCoords::visible(w); }
    // Turns an offset inside a control into a point of the design frame, the coordinates the
    // window's event methods are given.
    QPoint at(QWidget* w, int dx, int dy) const {
        const WindowCoords c(window.designFrame());
        return {c.left(w) + dx, c.top(w) + dy};
    }
};

}  // namespace

// Each case starts from the same baseline, changes a few things, refreshes once and checks the
// buttons it is about.
TEST_F(MainWindowEventsTest, ButtonStatesFollowThePlaylistAndTheSelection) {
    struct Case {
        const char* name;
        // Changes the baseline before the refresh; `expect` then looks at the result.
        std::function<void(form1&, ZuList& playlist, ZuList& library)> set;
        std::function<void(form1&)> expect;
    };
    const Case cases[] = {
        {"an empty playlist before it starts: segue, play and loop off, cue buttons hidden",
         [](form1&, ZuList&, ZuList&) {},
         [](form1& w) {
             // The baseline enables Segway before every case, so finding it disabled proves that
             // the refresh did it.
             EXPECT_FALSE(w.Segway()->isEnabled());
             EXPECT_FALSE(w.play()->isEnabled());
             EXPECT_FALSE(w.looppl()->isEnabled());
             EXPECT_FALSE(shown(w.PL_rew()));
             EXPECT_FALSE(shown(w.segandset()));
             EXPECT_FALSE(w.clearpl()->isEnabled());
             EXPECT_FALSE(w.save()->isEnabled());
         }},
        {"rows after the cue point: segue, play and loop on, save and random too",
         [](form1& w, ZuList& playlist, ZuList&) {
             // Turned off by hand first, so the refresh has to enable them; buttons that were
             // already on would prove nothing.
             w.Segway()->setEnabled(false);
             w.play()->setEnabled(false);
             w.randomButt()->setEnabled(false);  // another part left it stale
             playlist.addRow(1, false);
             playlist.addRow(2, false);
         },
         [](form1& w) {
             EXPECT_TRUE(w.Segway()->isEnabled());
             EXPECT_TRUE(w.looppl()->isEnabled());
             EXPECT_TRUE(w.play()->isEnabled()) << "a press on Play starts the rows";
             EXPECT_FALSE(shown(w.segandset())) << "only in administration mode";
             EXPECT_TRUE(shown(w.PL_rew()));
             EXPECT_TRUE(w.clearpl()->isEnabled());
             EXPECT_TRUE(w.randomButt()->isEnabled()) << "each button is set on its own";
             EXPECT_TRUE(w.save()->isEnabled());
         }},
        {"administration mode shows Segue and Set as Segue comes on",
         [](form1& w, ZuList& playlist, ZuList&) {
             // Segway is turned off so that the refresh switches it on, which is the moment the
             // case is about.
             w.Segway()->setEnabled(false);
             w.adminmode = true;
             playlist.addRow(1, false);
         },
         [](form1& w) { EXPECT_TRUE(shown(w.segandset())); }},
        {"played to the end after starting: segue and play keep their states",
         [](form1& w, ZuList& playlist, ZuList&) {
             // One row and a cue offset of 1 leave no row after the cue point. Before the start
             // that would turn segue and play off; with the playlist started both stay as they
             // were, while loop still goes off.
             playlist.addRow(1, false);
             playlist.cueOffset = 1;
             w.playlistStarted = true;
             w.Segway()->setEnabled(true);
             w.play()->setEnabled(true);
         },
         [](form1& w) {
             EXPECT_TRUE(w.Segway()->isEnabled());
             EXPECT_TRUE(w.play()->isEnabled());
             EXPECT_FALSE(w.looppl()->isEnabled());
         }},
        {"a selected track enables preview, note and edit; library rows add all",
         [](form1& w, ZuList&, ZuList& library) {
             // The selected record and the library's selected row are separate: a record number is
             // enough for preview, note and edit, but addnext stays off.
             w.currentSelectedRecord = 5;
             library.addRow(5, false);
         },
         [](form1& w) {
             EXPECT_TRUE(w.previewbutt()->isEnabled());
             EXPECT_TRUE(w.Note()->isEnabled());
             EXPECT_TRUE(w.edit()->isEnabled());
             EXPECT_TRUE(w.addall()->isEnabled());
             EXPECT_FALSE(w.addnext()->isEnabled()) << "no library row selected";
         }},
        {"the ambient view with no list: clear, random and save off, cue buttons hidden",
         [](form1& w, ZuList& playlist, ZuList&) {
             // The playlist has a row here, so the disabled buttons follow from the view on the
             // right and not from an empty list.
             playlist.addRow(1, false);
             w.currentViewRight = QStringLiteral("ambient");
         },
         [](form1& w) {
             EXPECT_FALSE(w.clearpl()->isEnabled());
             EXPECT_FALSE(w.randomButt()->isEnabled());
             EXPECT_FALSE(shown(w.PL_rew()));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one window, so rows, cue offset, selection and modes left by the
        // previous case are cleared before the next one.
        playlist().deleteAllRows(false);
        library().deleteAllRows(false);
        playlist().cueOffset = 0;
        window.currentSelectedRecord = 0;
        window.adminmode = window.playlistStarted = false;
        window.currentViewRight = QStringLiteral("Playlist");
        window.Segway()->setEnabled(true);
        window.segandset()->setVisible(false);
        c.set(window, playlist(), library());
        // The cases write plain members, so the refresh is asked for explicitly.
        buttonstates::refreshButtons(window);
        c.expect(window);
    }
}

TEST_F(MainWindowEventsTest, PanesSettleOncePerViewAndAgainAfterAMixerToggle) {
    PaneSettle& settle = *PaneSettle::of(window);
    QWidget* folders = window.layoutPanel(form1::LayoutPanel::FolderView);
    QWidget* browser = window.layoutPanel(form1::LayoutPanel::CategoryBrowser);
    // The first call has no earlier view to compare with and therefore settles the panes.
    settle.resized_draw_animation();
    EXPECT_TRUE(folders->isHidden()) << "the library view hides the side panels";
    EXPECT_EQ(settle.lastView(), QStringLiteral("Library"));

    // Showing the browser by hand leaves a mark: it stays visible if the next call does no panel
    // work and disappears if it does.
    browser->show();
    settle.resized_draw_animation();
    EXPECT_FALSE(browser->isHidden()) << "no change of view: no panel work";
    // The view is still "Library", so what hides the browser again is the change of the mixer
    // button.
    window.mixerButt()->setValue(true);
    settle.resized_draw_animation();
    EXPECT_TRUE(browser->isHidden()) << "the mixer toggle settles both panes again";

    window.currentView = QStringLiteral("Folders");
    settle.resized_draw_animation();
    EXPECT_TRUE(window.cLibrary()->isHidden());
    // The same kind of mark for the letter case: "folders" after "Folders" must not hide the
    // library a second time.
    window.cLibrary()->show();
    window.currentView = QStringLiteral("folders");
    settle.resized_draw_animation();
    EXPECT_FALSE(window.cLibrary()->isHidden()) << "another letter case is the same view";

    window.currentViewRight = QStringLiteral("ambient");
    settle.resized_draw_animation();
    EXPECT_TRUE(window.cPlaylist()->isHidden());
    // Passes when the list has no floating scroll bar as well as when it has a hidden one.
    EXPECT_FALSE(playlist().FloatScroll && playlist().FloatScroll->isVisible());
}

// The frame is worked out from three rectangles alone, so no window or real screen is needed.
TEST(FullScreenFrame, LeavingGivesASoundFrame) {
    // The first rectangle is the whole screen, the second the part left below a top panel 22 high.
    const QRect laptop(0, 0, 1440, 900), laptopFree(0, 22, 1440, 878);
    const QRect small(0, 0, 1280, 800), smallFree(0, 22, 1280, 778);
    using Kind = fullscreen::LeavingFrame::Kind;
    struct Case {
        const char* name;
        QRect stored, screen, available;
        Kind kind;
        QRect content;
    };
    // The default size is 1024 x 750. On the laptop screen it is centred at x (1440 - 1024) / 2 =
    // 208 and y (900 - 750) / 2 = 75, and raised by 10 to 65. On the 1280 x 800 screen the same
    // sum gives y 15, which is above the free area's top at 22, so the frame goes to 45. A stored
    // frame 1500 wide but 700 high is too large one way only and is kept.
    const Case cases[] = {
        {"nothing stored: the default size, centred and raised",
         {},
         laptop,
         laptopFree,
         Kind::Default,
         QRect(208, 65, 1024, 750)},
        {"too high for the top panel: moved below it",
         {},
         small,
         smallFree,
         Kind::Default,
         QRect(128, 45, 1024, 750)},
        {"filling the screen below the panel is unusable", QRect(0, 22, 1440, 878), laptop,
         laptopFree, Kind::Default, QRect(208, 65, 1024, 750)},
        {"larger than the screen both ways", QRect(10, 30, 1500, 950), laptop, laptopFree,
         Kind::Default, QRect(208, 65, 1024, 750)},
        {"larger one way only is kept",
         QRect(10, 30, 1500, 700),
         laptop,
         laptopFree,
         Kind::Stored,
         {}},
        {"a usable frame is kept", QRect(100, 80, 900, 700), laptop, laptopFree, Kind::Stored, {}},
        {"a small screen maximises",
         {},
         QRect(0, 0, 1000, 700),
         QRect(0, 22, 1000, 678),
         Kind::Maximize,
         {}},
        {"a very narrow screen gets the minimum frame", QRect(100, 80, 700, 500),
         QRect(0, 0, 800, 600), QRect(0, 22, 800, 578), Kind::Minimum, QRect(0, 22, 800, 580)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fullscreen::LeavingFrame frame =
            fullscreen::leavingFrame(c.stored, c.screen, c.available);
        EXPECT_EQ(frame.kind, c.kind);
        // The content rectangle is compared for the two kinds that bring a frame of their own; the
        // rows for Stored and Maximize leave it empty.
        if (c.kind == Kind::Default || c.kind == Kind::Minimum) {
            EXPECT_EQ(frame.content, c.content);
        }
    }
}

// Event_MouseDown returns true in the cases where the selections stay and false where it clears
// them, so each step checks the result together with a selection.
TEST_F(MainWindowEventsTest, ABackgroundClickClearsTheSelectionsOutsideTheTapStrip) {
    WindowEvents& events = *WindowEvents::of(window);
    const WindowCoords c(window.designFrame());
    const int below = c.bottom(window.cLibrary());
    const int tapRight = c.right(window.PreviewBPMTap());
    // The button starts hidden, and the strip counts only while it is shown.
    window.PreviewBPMTap()->show();
    // Sets both selections again, because a click that clears them leaves nothing for the next
    // step to check.
    const auto select = [&] {
        window.ksel = 2;
        window.currentSelectedRecord = 9;
    };
    select();
    EXPECT_TRUE(events.Event_MouseDown({10, 10}, true)) << "a contextual click";
    EXPECT_EQ(window.currentSelectedRecord, 9);
    // The strip reaches to less than 20 right of the tap button and starts more than 5 below the
    // library: 19 and 6 are inside, 20 or 5 is outside.
    EXPECT_TRUE(events.Event_MouseDown({tapRight + 19, below + 6}, false)) << "in the tap strip";
    EXPECT_EQ(window.currentSelectedRecord, 9);
    EXPECT_FALSE(events.Event_MouseDown({tapRight + 20, below + 6}, false));
    EXPECT_EQ(window.currentSelectedRecord, 0);
    select();
    EXPECT_FALSE(events.Event_MouseDown({tapRight, below + 5}, false)) << "5 below is outside";
    EXPECT_EQ(window.ksel, 0);
    select();
    // The point that was inside the strip a moment ago now clears the selection, so the difference
    // comes from the button being hidden.
    window.PreviewBPMTap()->hide();
    EXPECT_FALSE(events.Event_MouseDown({tapRight + 19, below + 6}, false));
    EXPECT_EQ(window.currentSelectedRecord, 0);
}

TEST_F(MainWindowEventsTest, TheCentreColumnWatchAndTheWheelOverTheMixer) {
    WindowEvents& events = *WindowEvents::of(window);
    const WindowCoords c(window.designFrame());
    QWidget* addnext = window.addnext();
    // The column starts just right of addnext's left edge: offset 0 is outside, offset 1 inside.
    // The flag of Event_MouseMove marks a drag.
    window.centerFadeTicks = 0;
    events.Event_MouseMove(at(addnext, 0, 5), false);
    EXPECT_EQ(window.centerFadeTicks, 0) << "the left edge is outside";
    events.Event_MouseMove(at(addnext, 1, 5), true);
    EXPECT_EQ(window.centerFadeTicks, 0) << "a drag changes nothing";
    events.Event_MouseMove(at(addnext, 1, 5), false);
    EXPECT_GT(window.centerFadeTicks, 0);
    // The watch is running at this point, so the 0 shows that leaving the column stops it.
    events.Event_MouseMove({c.left(addnext) + 1, c.top(window.Segway()) - 5}, false);
    EXPECT_EQ(window.centerFadeTicks, 0) << "5 above the Segue button is outside";
    window.currentView = QStringLiteral("playlists");
    events.Event_MouseMove(at(addnext, 1, 5), false);
    EXPECT_EQ(window.centerFadeTicks, 0) << "only the library and category views";

    ZuKnob& pan = *window.mixerWin->pan();
    pan.setValue(50, false);
    // The height is inside the allowed strip, so only the hidden mixer can keep the value at 50.
    // With the mixer shown, 149 is the last height that counts and 150 is outside.
    events.Event_MouseWheel({300, 149}, 3);
    EXPECT_EQ(pan.value(), 50) << "the mixer is not shown";
    window.mixerButt()->setValue(true);
    events.Event_MouseWheel({300, 150}, 3);
    EXPECT_EQ(pan.value(), 50) << "below the top strip";
    events.Event_MouseWheel({300, 149}, 3);
    EXPECT_EQ(pan.value(), 53);
    // One notch of a real wheel is one step, not 120.
    QWheelEvent notch(QPointF(300, 100), window.designFrame()->mapToGlobal(QPointF(300, 100)),
                      QPoint(), QPoint(-120, 0), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                      false);
    // Sent as a real event instead of a direct call, so the conversion of the angle is tested too:
    // a delta of -120 is one step up, from 53 to 54. sendEvent returns after delivery, so the
    // value can be read at once.
    QCoreApplication::sendEvent(window.designFrame(), &notch);
    EXPECT_EQ(pan.value(), 54);
    // A desktop that scrolls naturally reverses the deltas, and says so: the same gesture.
    QWheelEvent natural(QPointF(300, 100), window.designFrame()->mapToGlobal(QPointF(300, 100)),
                        QPoint(), QPoint(120, 0), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                        true);
    // The delta has the opposite sign but the event is flagged as inverted, so the value again
    // goes up by one, from 54 to 55.
    QCoreApplication::sendEvent(window.designFrame(), &natural);
    EXPECT_EQ(pan.value(), 55);
}

TEST_F(MainWindowEventsTest, AMoveSavesTheFrameOutsideFullScreenAndTheLogoTogglesAbout) {
    StartupFixture settings;
    encodedecode::setStartingup(false);
    window.move(window.pos() + QPoint(30, 20));
    // The setting is polled, since the move and its saving may need the event loop. It is compared
    // with the position the window really has, which a window system may have adjusted.
    ASSERT_TRUE(waitUntil([&] {
        return encodedecode::resRead(SettingsIds::MainWindowPosition.left) ==
               QString::number(window.geometry().left());
    }));

    // The logo's click as the window's opening wires it (one handler: a second would toggle
    // it back).
    FormHelp::attach(window);
    Canvas& logo = *window.Logo();
    Splash1& about = Splash1::instance();
    // A clock set by hand does not run on between setting the time and the click, so the limit can
    // be tested to the tick: 20 ticks since last seen ignores the click, 21 lets it through.
    platform::ManualTickClock clock;
    about.lastSeenTicks = clock.now() - 20;
    emit logo.MouseDown(0, 0);
    EXPECT_FALSE(about.isVisible()) << "seen 20 ticks ago";
    about.lastSeenTicks = platform::ticks() - 21;
    emit logo.MouseDown(0, 0);
    EXPECT_TRUE(waitUntil([&] { return about.isVisible(); }));
    EXPECT_TRUE(about.Footer()->isVisible());
    // Set back once more, so that the closing click passes the same time limit whatever was stored
    // when the window opened.
    about.lastSeenTicks = platform::ticks() - 21;
    emit logo.MouseDown(0, 0);
    EXPECT_TRUE(waitUntil([&] { return !about.isVisible(); }));
}
