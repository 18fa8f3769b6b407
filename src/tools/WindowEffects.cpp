/*
 * Shows and hides windows with a fade, and adjusts their stacking, size limits and zoom button.
 * fadeMe() picks one of three ways: at once for marked alert panels, a blocking loop for the
 * start-up windows, and an animation or immediate hide for the rest. Fade durations are in ticks,
 * 60 to the second, until fadeNSWindow() takes seconds. A running animation is found again by its
 * object name on the window.
 */
#include "tools/WindowEffects.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPainter>
#include <QPointer>
#include <QPropertyAnimation>
#include <QThread>
#include <QWidget>

#include "controls/DialogStacking.h"
#include "core/CatchAll.h"
#include "core/encodedecode_state.h"
#include "platform/Seam.h"
#include "platform/TickClock.h"
#include "platform/video/VideoPresentation.h"
#include "tools/AppEvents.h"
#include "tools/MainWindowShell.h"
#include "tools/Splash1.h"
#include "tools/wait1.h"

namespace encodedecode {
namespace {

// A dynamic property set by markAlertPanel() and read by fadeMe().
const char* const kAlertPanel = "kelvaraAlertPanel";
const char* const kFadeName = "kelvaraFade";

// About 0.12 seconds to hide and 0.18 to show.
constexpr double kHideTicks = 7;
constexpr double kShowTicks = 11;

// The fade of a window that is running on its own, if any, stopped and dropped.
void stopRunningFade(QWidget* window) {
    // Direct children only, so a fade belonging to a nested window is left alone.
    if (auto* running = window->findChild<QPropertyAnimation*>(QLatin1String(kFadeName),
                                                               Qt::FindDirectChildrenOnly)) {
        running->stop();
        // Deleted at once, so a following search cannot find the stopped animation.
        delete running;
    }
}

void showOrHideAtOnce(QWidget* window, bool hide) {
    window->repaint();
    window->setVisible(!hide);
    if (!hide) window->repaint();
    // The wait window draws before the caller's work goes on.
    if (dynamic_cast<wait1*>(window)) Seam<AppEvents>::get().DoEvents(-1);
}

// Fades that hold the caller: the main window and the splash window while the program
// starts up, when nothing else may run in between.
bool holdsCaller(QWidget* window) {
    if (!startingup()) return false;
    return window == Seam<MainWindowShell>::get().window() || window == Splash1::existing();
}

// Blocks without running the event loop; repaint() draws directly. Opacity follows the clock, not
// the number of passes: hiding over 7 ticks gives 1 - 2/7, about 0.71, after 2 ticks. A duration
// of 0 ends in the first test, before the division.
void tickLoopFade(QWidget* window, bool hide, double duration) {
    QPointer<QWidget> guard(window);
    const std::int64_t start = platform::ticks();
    for (;;) {
        // Repainting can run code that deletes the window, so it is checked on every pass.
        if (!guard) return;
        std::int64_t now = platform::ticks();
        if (static_cast<double>(now) >= static_cast<double>(start) + duration) {
            if (hide) {
                window->setWindowOpacity(0.0);
                window->hide();
            }
            // Also after hiding: the window must be opaque for its next show.
            window->setWindowOpacity(1.0);
            window->repaint();
            return;
        }
        now = platform::ticks();
        const double done = static_cast<double>(now - start) / duration;
        window->setWindowOpacity(hide ? 1.0 - done : done);
        window->repaint();
        QThread::msleep(1);
    }
}

void animatedFade(QWidget* window, bool hide, double duration) {
    stopRunningFade(window);
    if (hide) {
        // The window goes at once and is opaque again for its next show.
        window->hide();
        window->setWindowOpacity(1.0);
        return;
    }
    fadeNSWindow(window, 1.0, duration / 60.0);
}

}  // namespace

void markAlertPanel(QWidget* window) {
    if (window) window->setProperty(kAlertPanel, true);
}

void fadeMe(QWidget* window, bool hide, double duration) {
    catchAll("encodedecode.fadeMe", [&] {
        if (!window) return;
        // Hiding a hidden window or showing a visible one ends here, so a second show request
        // leaves a running fade undisturbed.
        if (hide != window->isVisible()) return;  // already in the asked state
        if (window->property(kAlertPanel).toBool()) {
            showOrHideAtOnce(window, hide);
            return;
        }
        // Set before show() so that a window fading in does not flash at full opacity. When
        // hiding, the window is already visible and show() changes nothing.
        window->setWindowOpacity(hide ? 1.0 : 0.0);
        window->show();
        window->repaint();
        if (duration == -1) duration = hide ? kHideTicks : kShowTicks;
        if (holdsCaller(window))
            tickLoopFade(window, hide, duration);
        else
            animatedFade(window, hide, duration);
    });
}

void fadeNSWindow(QWidget* window, double alpha, double seconds) {
    if (!window) return;
    stopRunningFade(window);
    // Cut to whole milliseconds: the default show of 11 ticks is 11 / 60 seconds, hence 183.
    const int ms = static_cast<int>(seconds * 1000.0);
    // Without a window system that shows opacity (offscreen) there is nothing to animate.
    if (ms <= 0 || QGuiApplication::platformName() == QLatin1String("offscreen")) {
        window->setWindowOpacity(alpha);
        return;
    }
    auto* fade = new QPropertyAnimation(window, "windowOpacity", window);
    fade->setObjectName(QLatin1String(kFadeName));
    fade->setDuration(ms);
    // Starts from the present opacity, so a fade that replaces a stopped one goes on without a
    // jump.
    fade->setStartValue(window->windowOpacity());
    fade->setEndValue(alpha);
    fade->start(QAbstractAnimation::DeleteWhenStopped);
}

void ZuDrawWindowBorder(QPainter&, QWidget*) {}

void setOverlayLevel(QWidget* overlay, bool toNormal, int level) {
    catchAll("encodedecode.setOverlayLevel", [&] {
        if (!overlay) return;
        // Only level 0 together with toNormal leaves the stacking as it is.
        if (level != 0 || !toNormal) overlay->raise();
    });
}

void setSystemUIMode(int mode) {
    catchAll("encodedecode.setSystemUIMode",
             [&] { Seam<platform::VideoPresentation>::get().setSystemUIMode(mode); });
}

void ObscureCursor() { Seam<platform::VideoPresentation>::get().obscureCursor(); }

void SetWindowGrowTab(QWidget* window, bool resizable) {
    if (!window) return;
    if (resizable) {
        // Both limits are reset because setFixedSize() below sets both, to the size the window has
        // at that moment.
        window->setMinimumSize(0, 0);
        window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    } else {
        window->setFixedSize(window->size());
    }
}

void SetWindowHideOnSuspend(QWidget*, bool) {}

void SetWindowZoomWidget(QWidget* window, bool enabled) {
    if (!window) return;
    const bool visible = window->isVisible();
    window->setWindowFlag(Qt::WindowMaximizeButtonHint, enabled);
    if (visible) window->show();  // changing the flags takes a shown window down
}

void stayAboveOpener(QWidget* dialog) {
    // The active window is read now, so call this before the dialog itself becomes active; it is
    // null when no window of the program is active.
    dialogstacking::stayAbove(dialog, QApplication::activeWindow());
}

}  // namespace encodedecode
