/*
 * Switches the right pane between the playlist and the ambient panel that slides over it. A
 * request passes the time guard, is resolved against the current and previous views, and then the
 * old view is left, the new one entered and the result recorded. Positions are worked out in
 * window coordinates and turned into each panel's own container coordinates just before use. The
 * playlist is never hidden here: it lies disabled under the ambient panel and is uncovered when
 * that shrinks away.
 */
#include "mainwindow/panes/RightPaneViews.h"

#include <QEasingCurve>

#include "controls/AnimationKit.h"
#include "controls/Canvas.h"
#include "controls/PlaylistPaneHost.h"
#include "controls/ZuButton.h"
#include "controls/ZuFloatingScrollBar.h"
#include "controls/ZuList.h"
#include "controls/cPlaylistControl.h"
#include "core/CatchAll.h"
#include "mainwindow/form1.h"
#include "mainwindow/form1_layoutGeometry.h"
#include "mainwindow/media/FormAmbient.h"
#include "media/ambient/AmbientListBox.h"
#include "media/ambient/AmbientPlaylistControl.h"
#include "platform/Seam.h"
#include "platform/TickClock.h"

namespace {

bool same(const QString& a, const char* b) {
    return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

// The slide's timing: a quick start easing into the place.
const QEasingCurve& slideCurve() {
    // Static because place() hands the animation a pointer to the curve, which must stay valid
    // while the slide runs on after the call.
    static const QEasingCurve curve = AnimationKit::bezier(0.19, 1, 0.22, 1);
    return curve;
}

constexpr double kSlideSeconds = 0.33;

}  // namespace

// Finds the switch among the window's direct children and makes it on first use. The constructor
// passes the window as the parent, so the window owns the object and later calls find the same
// one, with its previousView_ intact.
RightPaneViews& RightPaneViews::of(form1& window) {
    RightPaneViews* found =
        window.findChild<RightPaneViews*>(QString(), Qt::FindDirectChildrenOnly);
    return found ? *found : *new RightPaneViews(window);
}

RightPaneViews::RightPaneViews(form1& window) : QObject(&window), w_(window) {}

// For a window 1200 wide and a canvas at top 50, 1200 wide and 700 high, this gives left 613, top
// 78, width 488 and height 593. A half pixel from an odd window width is dropped.
QRect RightPaneViews::paneRect(int windowWidth, const QRect& canvas) {
    const int top = canvas.top() + 28;
    const int height = canvas.height() - 107;
    const int left = static_cast<int>(windowWidth / 2.0 + 13);
    return {left, top, canvas.width() - 99 - left, height};
}

// Passing false while the ambient panel shows goes back to the playlist, since swap() treats a
// repeated "ambient" as a toggle. Passing true while the playlist shows changes nothing.
void RightPaneViews::AmbientView(bool playlist) {
    catchAll("form1.AmbientView", [&] {
        swapRightDisplay(playlist ? QStringLiteral("playlist") : QStringLiteral("ambient"));
    });
}

void RightPaneViews::swapRightDisplay(const QString& view) {
    catchAll("form1.swapRightDisplay", [&] { swap(view); });
}

// A window rectangle given to a pane whichever container holds it.
void RightPaneViews::place(QWidget* pane, const QRect& windowRect, bool animated) {
    const WindowCoords at(w_.designFrame());
    // The container's offset in the window is the pane's window position less its own position. A
    // pane at window x 700 with x() 100 sits in a container at 600, so window x 613 becomes local
    // 13.
    const QPoint origin(at.left(pane) - pane->x(), at.top(pane) - pane->y());
    const QRect local = windowRect.translated(-origin);
    if (animated)
        AnimationKit::Animate(pane, local, kSlideSeconds, &slideCurve());
    else
        pane->setGeometry(local);
}

void RightPaneViews::swap(QString v) {
    const std::int64_t now = platform::ticks();
    if (now - w_.swappingDisplay < kGuardTicks) return;
    // Stamped before the checks below, so even a request that ends in no change holds off the next
    // one, in either pane.
    w_.swappingDisplay = now;
    if (previousView_.isEmpty()) previousView_ = QStringLiteral("playlist");
    if (w_.currentViewRight.isEmpty()) w_.currentViewRight = QStringLiteral("playlist");
    const QString current = w_.currentViewRight;
    // Before the first switch both names are "playlist", so an empty request has nowhere to return
    // to.
    if (v.isEmpty() && current.compare(previousView_, Qt::CaseInsensitive) == 0) return;
    if (same(v, "ambient") && same(current, "ambient")) v = QStringLiteral("playlist");
    if (current.compare(v, Qt::CaseInsensitive) == 0) return;

    cPlaylistControl* playlist = w_.cPlaylist();
    QWidget* ambient = w_.layoutPanel(form1::LayoutPanel::Ambient);
    ZuList* playlistList = playlist ? playlist->list() : nullptr;
    FormAmbient* ambientForm = FormAmbient::of(w_);
    AmbientListBox* ambientList = ambientForm ? ambientForm->pane().avList() : nullptr;
    // Both lists' bars go at once; the settling after the slide shows the one in view.
    if (playlistList && playlistList->FloatScroll) playlistList->FloatScroll->hide();
    if (ambientList && ambientList->FloatScroll) ambientList->FloatScroll->hide();

    const Canvas* canvas = WindowCoords::need(w_.MasterLibPlayCanvas());
    const WindowCoords at(w_.designFrame());
    const QRect canvasRect(at.left(canvas), at.top(canvas), canvas->width(), canvas->height());
    const QRect pane = paneRect(w_.width(), canvasRect);

    // Leave the view shown.
    if (same(current, "playlist")) {
        w_.multiSelectList = nullptr;
        if (playlistList) {
            // The list stays visible until the ambient panel covers it, so it gives up the focus
            // and is disabled to take no more keys or clicks.
            playlistList->clearFocus();
            playlistList->setEnabled(false);
        }
    } else if (same(current, "ambient") && ambient) {
        if (w_.avViewButt()) w_.avViewButt()->setValue(false);
        if (ambientList) ambientList->setEnabled(false);
        const QRect from(at.left(ambient), at.top(ambient), ambient->width(), ambient->height());
        // Shrinks toward the right edge: a panel at left 613 and 488 wide ends as a strip 1 pixel
        // wide at 1100.
        place(ambient, QRect(from.left() + from.width() - 1, from.top(), 1, pane.height()), true);
    }
    // Enter the new one.
    const QString target = v.isEmpty() ? previousView_ : v;
    if (same(target, "ambient") && ambient) {
        w_.multiSelectList = nullptr;
        if (w_.avViewButt()) w_.avViewButt()->setValue(true);
        if (ambientList) ambientList->setEnabled(true);
        // Put at the right edge without animation first, so that the slide starts there and not
        // from wherever the panel last lay.
        place(ambient, QRect(pane.left() + pane.width() - 1, pane.top(), 1, pane.height()), false);
        ambient->show();
        ambient->raise();
        place(ambient, pane, true);
        if (ambientForm) ambientForm->pane().updateDisplay();
        // The keys go to the ambient list, which marks itself the window's list in use.
        if (ambientList) ambientList->setFocus(Qt::OtherFocusReason);
    } else if (same(target, "playlist") && playlist) {
        if (playlistList) playlistList->setEnabled(true);
        // Placed at once and not raised, so the shrinking ambient panel uncovers a playlist that
        // already lies in its final place.
        place(playlist, pane, false);
        playlist->show();
    }
    // Recorded only after the panels have been handled, so an exception on the way leaves both
    // names as they were. The buttons are refreshed last, when currentViewRight already holds the
    // new view.
    previousView_ = current;
    w_.currentViewRight = target;
    Seam<PlaylistPaneHost>::get().refreshButtons();
}
