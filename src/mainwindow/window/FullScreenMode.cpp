/*
 * Moves the main window into and out of full screen and picks the frame it gets back. The choice
 * is made by leavingFrame, which works purely from the stored frame and the screen's two
 * rectangles; leaveFullScreen and frameBeforeFirstShow both act on its answer, so a first showing
 * and a return from full screen follow one rule. Entering saves the windowed frame that leaving
 * later reads back, so the two directions share no variable here.
 */
#include "mainwindow/window/FullScreenMode.h"

#include <QGuiApplication>
#include <QScreen>

#include "core/CatchAll.h"
#include "core/encodedecode_state.h"
#include "core/encodedecode_windowplacement.h"
#include "mainwindow/form1.h"
#include "mainwindow/window/WindowEvents.h"

namespace fullscreen {

namespace {

constexpr QSize kDefaultSize{1024, 750};
constexpr QSize kMinimumSize{800, 580};
constexpr int kRaise = 10;
// The gap below the top panel's edge that a too-high window is moved down to (45 under a
// 22-pixel menu bar).
constexpr int kBelowPanel = 23;

int panelHeight(const QRect& screen, const QRect& available) {
    // Zero when the available area starts level with the screen, so a panel at the side or bottom
    // counts for nothing.
    return std::max(0, available.top() - screen.top());
}

}  // namespace

int saneTop(int top, const QRect& screen, const QRect& available) {
    const int edge = screen.top() + panelHeight(screen, available);
    // A top exactly on the edge is moved too: with the screen at 0 and a 22-pixel panel, 22
    // becomes 45 while 23 stays.
    return top <= edge ? edge + kBelowPanel : top;
}

LeavingFrame leavingFrame(const QRect& stored, const QRect& screen, const QRect& available) {
    const int sw = screen.width(), sh = screen.height();
    const int panel = panelHeight(screen, available);
    // Taken relative to the screen, so the tests below also hold for a main screen whose origin is
    // not 0,0.
    const int l = stored.left() - screen.left(), t = stored.top() - screen.top();
    const bool nothingStored = stored.width() == 0 && stored.height() == 0;
    const bool fillsBelowPanel =
        l == 0 && t == panel && stored.width() == sw && stored.height() == sh - panel;
    const bool largerThanScreen =
        l >= 0 && l < sw && t >= 0 && t < sh && stored.width() > sw && stored.height() > sh;
    LeavingFrame result;
    if (nothingStored || fillsBelowPanel || largerThanScreen) {
        if (sw >= kDefaultSize.width()) {
            result.kind = LeavingFrame::Kind::Default;
            // On 1920 x 1080 this gives left 448 and top 155. On 1024 x 768 the top comes out as
            // -1, which saneTop turns into 45 under a 22-pixel panel.
            const int left = static_cast<int>(sw / 2.0 - kDefaultSize.width() / 2.0);
            const int top = static_cast<int>(sh / 2.0 - kDefaultSize.height() / 2.0 - kRaise);
            result.content =
                QRect(QPoint(screen.left() + left, saneTop(screen.top() + top, screen, available)),
                      kDefaultSize);
        } else {
            result.kind = LeavingFrame::Kind::Maximize;
        }
    }
    // Runs last and overrides the kind chosen above, even a usable stored frame: a width of 800
    // gives Minimum, 801 does not.
    if (sw < kMinimumSize.width() + 1) {
        result.kind = LeavingFrame::Kind::Minimum;
        result.content = QRect(QPoint(screen.left(), screen.top() + panel), kMinimumSize);
    }
    return result;
}

namespace {

void enterFullScreen(form1& w) {
    // Saved before showFullScreen, while the window still has its windowed geometry.
    if (!encodedecode::startingup()) encodedecode::windowPositionPrefs(w);
    w.HideFloatingScrollbars();
    w.resized_draw();
    w.repaint();
    w.showFullScreen();
    w.resized_draw();
    w.repaint();
    w.ResizeFloatingScrollbars(false);
}

void leaveFullScreen(form1& w) {
    w.HideFloatingScrollbars();
    WindowEvents* events = WindowEvents::of(w);
    // The two calls enclose showNormal, so WindowEvents has the flag raised just while that state
    // change is requested.
    if (events) events->leavingFullScreen(true);
    w.showNormal();
    if (events) events->leavingFullScreen(false);
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    const LeavingFrame frame = leavingFrame(encodedecode::windowPositionPrefsRect(w),
                                            screen->geometry(), screen->availableGeometry());
    switch (frame.kind) {
        case LeavingFrame::Kind::Maximize:
            w.showMaximized();
            break;
        case LeavingFrame::Kind::Stored: {
            encodedecode::MoveWindowWithAutoResetIfOffscreen(w, false);
            const QRect now = w.geometry();
            // Checked on the geometry read back after the move; the shift changes the top and
            // keeps the left edge and the size.
            const int top = saneTop(now.top(), screen->geometry(), screen->availableGeometry());
            if (top != now.top()) w.setGeometry(now.translated(0, top - now.top()));
            break;
        }
        case LeavingFrame::Kind::Default:
        case LeavingFrame::Kind::Minimum:
            w.setGeometry(frame.content);
            break;
    }
    // A place asked while the window manager still held the window in full screen can be
    // dropped, the window left at the full screen's corner.
    encodedecode::askAgainForADroppedPlaceLater(w);
    w.resized_draw();
    w.repaint();
    w.ResizeFloatingScrollbars(true);
}

}  // namespace

void frameBeforeFirstShow(form1& window) {
    catchAll("form1.FullScreenMode", [&] {
        const QScreen* screen = QGuiApplication::primaryScreen();
        if (!screen || window.isVisible()) return;
        const LeavingFrame frame = leavingFrame(encodedecode::windowPositionPrefsRect(window),
                                                screen->geometry(), screen->availableGeometry());
        switch (frame.kind) {
            case LeavingFrame::Kind::Maximize:
                // Set as a state bit because showMaximized would show the window at once; a hidden
                // window takes the state up when it is shown.
                window.setWindowState(window.windowState() | Qt::WindowMaximized);
                break;
            case LeavingFrame::Kind::Default:
            case LeavingFrame::Kind::Minimum:
                window.setGeometry(frame.content);
                break;
            case LeavingFrame::Kind::Stored:
                break;
        }
    });
}

void FullScreenMode(form1& window, bool enter) {
    catchAll("form1.FullScreenMode", [&] {
        if (enter)
            enterFullScreen(window);
        else
            leaveFullScreen(window);
    });
}

void toggle(form1& window) { FullScreenMode(window, !window.isFullScreen()); }

}  // namespace fullscreen
