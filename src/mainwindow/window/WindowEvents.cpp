/*
 * Routes the main window's events to handlers through an event filter installed on the window and
 * on its design frame. Moves, activation and state changes come from the window; mouse and wheel
 * events come from the frame. The handlers that change the window's shared selection fields
 * refresh the buttons afterwards. Leaving full screen other than by the program's command takes
 * two steps: the state change sets a flag, and resizeEnded later reads it and brings the window
 * back within the screens.
 */
#include "mainwindow/window/WindowEvents.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QSvgRenderer>
#include <QWheelEvent>
#include <QWindowStateChangeEvent>

#include "controls/Canvas.h"
#include "controls/ZuButton.h"
#include "controls/ZuFloatingScrollBar.h"
#include "controls/ZuKnob.h"
#include "controls/ZuList.h"
#include "controls/ZuListBox.h"
#include "controls/cPlaylistControl.h"
#include "core/CatchAll.h"
#include "core/TR.h"
#include "core/encodedecode_windowplacement.h"
#include "logging/logwindow/log1.h"
#include "mainwindow/buttons/ButtonStates.h"
#include "mainwindow/form1.h"
#include "mainwindow/form1_layoutGeometry.h"
#include "mainwindow/logwindow/FormLogWindow.h"
#include "mainwindow/media/FormAmbient.h"
#include "mainwindow/mixer/Mixer.h"
#include "mainwindow/playlists/Form1OpenPlaylists.h"
#include "mainwindow/window/FullScreenMode.h"
#include "mainwindow/window/PaneSettle.h"
#include "media/ambient/AmbientListBox.h"
#include "media/ambient/AmbientPlaylistControl.h"
#include "platform/TickClock.h"
#include "playlists/pane/loadlist1.h"

namespace {

// Height in design frame coordinates within which the wheel counts: a pointer at y 149 is in the
// strip, one at y 150 is not.
constexpr int kTopStripHeight = 150;

bool isView(const QString& view, const char* name) {
    return view.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

void paintLogo(QPainter* painter, const QWidget& logo) {
    // Static, so the picture is parsed at the first paint and reused by later ones.
    static QSvgRenderer picture(QStringLiteral(":/icons/iLogo.svg"));
    // Stretched to the canvas in both directions, whatever the picture's proportions.
    picture.setAspectRatioMode(Qt::IgnoreAspectRatio);
    picture.render(painter, QRectF(logo.rect()));
}

}  // namespace

// A second call returns the first object, so the filters and the F11 action are not installed
// twice. The window is the QObject parent and deletes the object with itself.
WindowEvents& WindowEvents::attach(form1& window) {
    if (WindowEvents* existing = of(window)) return *existing;
    return *new WindowEvents(window);
}

// Finds the object through the window's direct children, so no pointer to it needs keeping
// elsewhere. Null until attach has run.
WindowEvents* WindowEvents::of(const form1& window) {
    return window.findChild<WindowEvents*>(QString(), Qt::FindDirectChildrenOnly);
}

WindowEvents::WindowEvents(form1& window) : QObject(&window), w_(window) {
    window.installEventFilter(this);
    window.designFrame()->installEventFilter(this);
    // Without tracking, Qt sends moves only while a button is held, and those are the moves
    // Event_MouseMove ignores.
    window.designFrame()->setMouseTracking(true);
    if (Canvas* logo = window.Logo()) {
        logo->Backdrop = QPixmap();
        logo->setCursor(Qt::PointingHandCursor);
        connect(logo, &Canvas::Paint, this, [logo](QPainter* painter) {
            catchAll("form1.Logo.Paint", [&] { paintLogo(painter, *logo); });
        });
    }
    fullScreen_ = new QAction(TR::TRFullScreen(), &window);
    fullScreen_->setShortcut(QKeySequence(Qt::Key_F11));
    fullScreen_->setShortcutContext(Qt::WindowShortcut);
    // A shortcut works only once its action belongs to a widget. With the window as that widget,
    // F11 works while the window or a child of it has the focus.
    window.addAction(fullScreen_);
    connect(fullScreen_, &QAction::triggered, this,
            [this] { catchAll("form1.FullScreen.Action", [this] { fullscreen::toggle(w_); }); });
}

// Returns true only for a click that Event_MouseDown takes. Everything else returns false, so the
// window and the frame still handle their events themselves.
bool WindowEvents::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &w_) {
        switch (event->type()) {
            case QEvent::Move:
                catchAll("form1.Moved", [this] { Event_Moved(); });
                break;
            case QEvent::ActivationChange:
                catchAll("form1.Activate", [this] {
                    // Qt sends the same event type for gaining and losing activation, so the
                    // present state decides which handler runs.
                    if (w_.isActiveWindow())
                        Event_Activate();
                    else
                        Event_Deactivate();
                });
                break;
            case QEvent::WindowStateChange:
                catchAll("form1.WindowState", [&] {
                    const auto* change = static_cast<QWindowStateChangeEvent*>(event);
                    const Qt::WindowStates now = w_.windowState();
                    const bool wasFullScreen = change->oldState() & Qt::WindowFullScreen;
                    // leavingByCommand_ must already be set when the state changes, or the
                    // program's own command would be treated as an outside one and the window
                    // placed a second time.
                    if (wasFullScreen && !w_.isFullScreen() && !leavingByCommand_)
                        leftFullScreenUnplaced_ = true;
                    // Full screen entered or left ends in a Resized whether the window system
                    // resizes the window for it or not, and whether it tells the new state
                    // before or after the new size.
                    if (wasFullScreen != w_.isFullScreen()) w_.endResizeSoon();
                    // Tested before the restore case: a window going from minimised straight to
                    // maximised hides its bars and does not reach PaneSettle.
                    if (now & (Qt::WindowMinimized | Qt::WindowMaximized))
                        w_.HideFloatingScrollbars();
                    else if (change->oldState() & Qt::WindowMinimized)
                        if (PaneSettle* settle = PaneSettle::of(w_)) settle->Event_Restore();
                    // The text follows the state the window is really in, so it is right whichever
                    // way full screen was entered or left.
                    fullScreen_->setText(w_.isFullScreen() ? TR::TRExitFullScreen()
                                                           : TR::TRFullScreen());
                });
                break;
            default:
                break;
        }
        return false;
    }
    if (watched != w_.designFrame()) return false;
    switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            // Stays false unless the handler finishes, so the click then goes on to the frame.
            bool taken = false;
            catchAll("form1.MouseDown", [&] {
                taken = Event_MouseDown(mouse->position().toPoint(),
                                        mouse->button() == Qt::RightButton);
            });
            return taken;
        }
        case QEvent::MouseMove: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            catchAll("form1.MouseMove", [&] {
                Event_MouseMove(mouse->position().toPoint(), mouse->buttons() != Qt::NoButton);
            });
            return false;
        }
        case QEvent::Wheel: {
            auto* wheelEvent = static_cast<QWheelEvent*>(event);
            catchAll("form1.MouseWheel",
                     [&] { wheel(wheelEvent->position().toPoint(), *wheelEvent); });
            return false;
        }
        default:
            return false;
    }
}

void WindowEvents::Event_Moved() {
    w_.ResizeFloatingScrollbars(false);
    // The full-screen position is not stored, so the last ordinary frame stays the saved one.
    if (!w_.isFullScreen()) w_.storeWindowFrame();
}

void WindowEvents::resizeEnded() {
    // While the window is still in full screen the flag is kept for a later resize end.
    if (w_.isFullScreen() || !leftFullScreenUnplaced_) return;
    // Cleared before the move: if the move causes another resize, its end finds the flag down and
    // does not move the window again.
    leftFullScreenUnplaced_ = false;
    encodedecode::MoveWindowWithAutoResetIfOffscreen(w_, false);
}

void WindowEvents::Event_Activate() {
    FormLogWindow* logs = FormLogWindow::of(w_);
    if (!logs) return;
    logwindow::log1& log = logs->logWindow();
    if (!log.isVisible()) return;
    w_.setFocus(Qt::ActiveWindowFocusReason);
    w_.ksel = 0;
    log.setCurrentSelectedRecord();
    // Comes last, so the buttons reflect the selection just taken from the log window.
    buttonstates::refreshButtons(w_);
}

void WindowEvents::Event_Deactivate() {
    // Panes, lists and bars are tested for null one by one, so a pane that is absent does not keep
    // the others from hiding their bars.
    for (cPlaylistControl* pane : {w_.cPlaylist(), w_.cLibrary()}) {
        ZuList* list = pane ? pane->list() : nullptr;
        if (list && list->FloatScroll) list->FloatScroll->HideMe();
    }
    if (FormAmbient* ambient = FormAmbient::of(w_)) {
        AmbientListBox* list = ambient->pane().avList();
        if (list && list->FloatScroll) list->FloatScroll->HideMe();
    }
    if (OpenPlaylistControl* pane = openPlaylists())
        for (ZuListBox* list : {pane->files(), pane->files1()}) list->FloatScroll->HideMe();
}

bool WindowEvents::Event_MouseDown(QPoint at, bool contextual) {
    if (contextual) return true;
    const WindowCoords c(w_.designFrame());
    QWidget* tap = w_.PreviewBPMTap();
    // A click below the library and left of the tap button's surroundings keeps the selection.
    // With the library's bottom at 600 and the button's right edge at 180, a click at (199, 606)
    // is taken here, while y 605 or x 200 clears the selection.
    if (at.y() > c.bottom(w_.cLibrary()) + 5 && tap && at.x() < c.right(tap) + 20 &&
        WindowCoords::visible(tap))
        return true;
    w_.ksel = 0;
    for (cPlaylistControl* pane : {w_.cLibrary(), w_.cPlaylist()})
        if (pane && pane->list()) pane->list()->listIndex(false, 0);
    // Reset after the lists, so these values stand whatever clearing the lists did to them.
    w_.currentSelectedRecord = 0;
    w_.multiSelectList = nullptr;
    w_.setFocus(Qt::MouseFocusReason);
    buttonstates::refreshButtons(w_);
    return false;
}

void WindowEvents::Event_MouseMove(QPoint at, bool buttonDown) {
    // Moves with a button held, such as a drag, neither start nor end the stay in the zone.
    if (buttonDown) return;
    if (!isView(w_.currentView, "library") && !isView(w_.currentView, "category")) return;
    const WindowCoords c(w_.designFrame());
    QWidget* addnext = w_.addnext();
    const bool inZone = c.left(addnext) < at.x() && at.x() < c.right(addnext) &&
                        c.top(addnext) < at.y() && at.y() < c.top(w_.Segway()) - 5;
    // centerFadeTicks is both the time of entry and the "inside" mark, with 0 meaning outside. The
    // lower bound of 1 keeps a clock reading of 0 from looking like outside. mainloop runs on
    // entering and on leaving, not for moves in between.
    if (inZone && w_.centerFadeTicks == 0) {
        w_.centerFadeTicks = std::max<std::int64_t>(1, platform::ticks());
        w_.mainloop();
    } else if (!inZone && w_.centerFadeTicks > 0) {
        w_.centerFadeTicks = 0;
        w_.mainloop();
    }
}

void WindowEvents::wheel(QPoint at, QWheelEvent& event) {
    // Whole notches only: a touchpad's small deltas add up, and one notch is one step. The
    // crossfader follows the wheel itself, as the knobs do.
    Event_MouseWheel(at, wheel_.take(event, wheelsteps::Direction::AsTurned).x());
}

void WindowEvents::Event_MouseWheel(QPoint at, int deltaX) {
    // A purely vertical wheel gives a deltaX of 0 and ends here.
    if (deltaX == 0 || at.y() >= kTopStripHeight) return;
    if (!w_.mixerButt() || !w_.mixerButt()->value() || !w_.mixerWin) return;
    ZuKnob* pan = w_.mixerWin->pan();
    // Steps are added to the present value: from 10, three notches to the left ask for 7.
    if (pan) pan->setValue(pan->value() + deltaX, true);
}
