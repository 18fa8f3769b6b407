// Size modes of the video window: the remembered mode and fixed size, the window's geometry
// and chrome per mode, the visible view's place in it, and the moved and resized events.
#include <QList>
#include <algorithm>
#include <cmath>

#include "core/CatchAll.h"
#include "core/RuntimeException.h"
#include "core/encodedecode_windowplacement.h"
#include "platform/Seam.h"
#include "platform/video/VideoPresentation.h"
#include "playback/AVEngineWindow.h"
#include "playback/MyPlayer.h"
#include "playback/VideoView.h"
#include "playback/VideoWindowServices.h"

namespace {

bool isFullScreenMode(std::int64_t mode) { return mode == 3 || mode == 6 || mode == 7; }
bool isWindowedMode(std::int64_t mode) { return (mode >= 0 && mode <= 2) || mode == 4; }

// How long the window system's answers to a size mode's change may come after it.
constexpr int kSettleMs = 3000;

// Truncation toward zero into a window coordinate; what is out of range (a zero base size
// divides to infinity) saturates instead of overflowing.
int truncToInt(double value) {
    if (std::isnan(value)) return 0;
    return static_cast<int>(std::clamp(std::trunc(value), -1.0e6, 1.0e6));
}

int coord(std::int64_t value) {
    return static_cast<int>(std::clamp<std::int64_t>(value, -1000000, 1000000));
}

}  // namespace

bool AVEngineWindow::fullScreenSize() const { return isFullScreenMode(vidsize_); }

void AVEngineWindow::ChangeVidSize(std::int64_t mode, std::int64_t width, std::int64_t height) {
    if (mode != -1) {
        vidsize_ = mode;
        settleUntil_.setRemainingTime(kSettleMs);
        // A place asked out of a full screen can be dropped by the window manager.
        if (isWindowedMode(mode)) encodedecode::askAgainForADroppedPlaceLater(*this);
    }
    if (width != -1) fixedwidth_ = width;
    if (height != -1) fixedheight_ = height;

    // Our own resizes raise the resized event, which applies the mode again; a run started
    // from inside a run would compute the same geometry, so only the outer run applies it.
    struct Depth {
        int& n;
        explicit Depth(int& d) : n(d) { ++n; }
        ~Depth() { --n; }
    } depth(sizeDepth_);
    // A run that answers the window system's resize keeps the place the mode gave the window.
    const std::optional<QPoint> back = mode == -1 ? placeWhileSettling() : std::nullopt;
    catchAll("AVEngine.ChangeVidSize", [&] {
        const std::int64_t v = lastPlayerVisible < 0 ? 0 : lastPlayerVisible;
        MyPlayer* p = player(v);
        if (p == nullptr) throw NilObjectException(QStringLiteral("player"));

        if (isOutOfProcessPlayer(p)) {
            // The AV helper shows this player's video in its own window.
            outOfProcessChangeVidSize(p, vidsize_, fixedwidth_, fixedheight_);
            if (fixedwidth_ > 0 && fixedheight_ > 0) {
                viewerWidth = fixedwidth_;
                viewerHeight = fixedheight_;
            }
            if (isFullScreenMode(vidsize_)) {
                const QList<QRect> ds = displays();
                if (!ds.isEmpty()) {
                    const QRect last = ds.last();
                    viewerLeft = last.x();
                    viewerTop = last.y();
                    viewerWidth = last.width();
                    viewerHeight = last.height();
                }
            }
            hide();
            return;
        }

        QWidget* view = viewFor(p);
        const std::int64_t ch = p->getControllerHeight();
        double w0 = 320, h0 = 240;
        if (playerHasVideo(v)) {
            w0 = static_cast<double>(p->baseWidth());
            h0 = static_cast<double>(p->baseHeight());
        }
        const std::int64_t z = zoomOnScreen();
        const QList<QRect> ds = displays();
        const QRect zoomDisplay = ds.value(static_cast<int>(z));

        // A windowed mode leaves the full-screen display's corner, so that the window is not
        // taken for a full-screen one.
        if (vidsize_ < 3 && ds.size() >= 2 && windowLeft() == zoomDisplay.x() &&
            windowTop() == zoomDisplay.y()) {
            setWindowTopLeft(zoomDisplay.x() + 20, zoomDisplay.y() + 25);
            viewerLeft = zoomDisplay.x() + 20;
            viewerTop = zoomDisplay.y() + 25;
        }

        switch (vidsize_) {
            case 0:
            case 1:
            case 2: {
                const double f = vidsize_ == 0 ? 1.0 : (vidsize_ == 1 ? 0.5 : 2.0);
                setViewScaling(view, 0);
                const int h = truncToInt(h0 * f);
                const int w = truncToInt(w0 * f);
                leaveFullScreen();
                showMenuBar(true);
                resize(w, h);
                viewerHeight = h;
                viewerWidth = w;
                if (view != nullptr) view->setGeometry(0, 0, w, h + coord(ch));
                setBorderless(false);
                keepOnDisplay(back);
                break;
            }
            case 4: {
                setViewScaling(view, 4);
                leaveFullScreen();
                showMenuBar(true);
                // The window stays on its display: a fixed size larger than the display
                // takes what the display holds, and the view fits the window as it reads.
                resize(QSize(coord(fixedwidth_), coord(fixedheight_)).boundedTo(roomOnDisplay()));
                keepOnDisplay(back);
                viewerWidth = this->width();
                viewerHeight = this->height();
                const double winW = this->width(), winH = this->height();
                const double sw = w0 * (winH / h0);
                int vl = 0, vt = 0, vw = 0, vh = 0;
                if (winW > sw) {
                    // Narrower than the window: bars left and right.
                    vh = truncToInt(winH + static_cast<double>(ch));
                    vw = truncToInt(w0 / (h0 / winH));
                    vl = truncToInt(winW / 2 - vw / 2.0);
                    vt = 0;
                } else {
                    // Wider (or the same aspect): bars above and below, the video area centred.
                    vh = truncToInt(h0 / (w0 / winW) + static_cast<double>(ch));
                    vw = truncToInt(winW);
                    vl = 0;
                    vt = truncToInt(winH / 2 - vh / 2.0 + static_cast<double>(ch) / 2);
                }
                if (view != nullptr) view->setGeometry(vl, vt, vw, vh);
                setBorderless(false);
                keepOnDisplay(back);
                break;
            }
            case 3:
            case 6:
            case 7: {
                if (ds.size() < 2) {
                    // One display: the window system's full-screen state gives the bounds. It
                    // goes to the window as it stands, shown or hidden, its frame dropped in
                    // place: one hidden and shown again at once can come back without it, as
                    // the window manager forgets the state of a window it sees unmapped; and
                    // a window already in it is left alone (a geometry asked for would take
                    // it out again).
                    setBorderless(true);
                    if (!(windowState() & Qt::WindowFullScreen))
                        setWindowState(windowState() | Qt::WindowFullScreen);
                    // Shown with the current deck's video, and always while the window is to
                    // stay open; hidden otherwise.
                    const std::optional<std::int64_t> deck = currentDeckChannel();
                    if ((deck && playerHasVideo(*deck) && vidshow != 2) || vidshow == 1)
                        showMe();
                    else
                        hide();
                    Seam<platform::VideoPresentation>::get().obscureCursor();
                    if (Seam<VideoWindowServices>::get().menuItemChecked(
                            QStringLiteral("VideoHideMenubarWhenFull")) &&
                        isVisible())
                        showMenuBar(false);
                } else {
                    setBorderless(true);
                    setGeometry(zoomDisplay);
                    viewerLeft = zoomDisplay.x();
                    viewerTop = zoomDisplay.y();
                    viewerWidth = zoomDisplay.width();
                    viewerHeight = zoomDisplay.height();
                }
                setViewScaling(view, static_cast<int>(vidsize_));
                if (view != nullptr)
                    view->setGeometry(0, 0, this->width(), this->height() + coord(ch));
                break;
            }
            default:
                break;  // 5 and unknown modes: nothing but the redraw
        }
        repaint();
    });
}

// Out of the window system's full-screen state, at the windowed place the window had before.
void AVEngineWindow::leaveFullScreen() {
    if (!(windowState() & Qt::WindowFullScreen)) return;
    const QRect windowed = normalGeometry();
    setWindowState(windowState() & ~Qt::WindowFullScreen);
    if (windowed.isValid()) setWindowTopLeft(windowed.left(), windowed.top());
}

// The display the window's top left lies on (else the main display), and the room it leaves
// for the window's content once the window's frame is counted.
QRect AVEngineWindow::windowDisplay() {
    const QList<QRect> ds = displays();
    for (const QRect& d : ds)
        if (d.contains(frameGeometry().topLeft())) return d;
    return ds.value(0);
}

// The frame of the windowed modes, as the window manager draws it, known also while the
// window is still borderless from a full screen.
QMargins AVEngineWindow::windowedFrame() const { return encodedecode::titledFrameMarginsOf(*this); }

QSize AVEngineWindow::roomOnDisplay() {
    const QRect display = windowDisplay();
    if (display.isEmpty()) return QSize(1000000, 1000000);
    const QMargins frame = windowedFrame();
    return (display.size().shrunkBy(frame)).expandedTo(minimumSize());
}

// Moves the window, frame and all, back inside its display where it reaches past an edge: to
// `back` when it is given and the window lies whole there, else to the nearest such place.
void AVEngineWindow::keepOnDisplay(std::optional<QPoint> back) {
    const QRect display = windowDisplay();
    if (display.isEmpty()) return;
    const QMargins frame = windowedFrame();
    const QRect content = geometry();
    QRect whole = encodedecode::placement::wholeOnScreen(content, frame, {display});
    if (whole != content && back) {
        const QRect there(*back, content.size());
        if (encodedecode::placement::wholeOnScreen(there, frame, {display}) == there) whole = there;
    }
    if (whole != content) setWindowTopLeft(whole.left(), whole.top());
    kept_ = whole;
}

// Out of a full screen the window manager first puts the window back where it stood before,
// then takes the new size and place, and answers each step; on a busy machine an answer to an
// earlier step can come last and leave the window reaching past its display (its title bar
// above the top). Until the change has settled, a window past its display's edge goes back to
// the place the mode gave it; a place the operator gives the window later is left as it is.
// (A move that comes with another size waits for its resize, which applies the mode again.)
std::optional<QPoint> AVEngineWindow::placeWhileSettling() const {
    if (settleUntil_.hasExpired()) return std::nullopt;
    return kept_.topLeft();
}

void AVEngineWindow::setViewScaling(QWidget* view, int mode) {
    // The picture's gravity in its view: whole (aspect kept), stretched, or filling and cropped.
    auto* video = qobject_cast<VideoView*>(view);
    if (video == nullptr) return;
    video->setScaling(mode == 6   ? VideoView::Scaling::Stretch
                      : mode == 7 ? VideoView::Scaling::Fill
                                  : VideoView::Scaling::Fit);
}

void AVEngineWindow::Event_Moved() {
    if (const std::optional<QPoint> back = placeWhileSettling();
        back && sizeDepth_ == 0 && isVisible() && isWindowedMode(vidsize_) &&
        size() == kept_.size())
        keepOnDisplay(back);
    viewerLeft = windowLeft();
    viewerTop = windowTop();
    if (Seam<VideoWindowServices>::get().titleOverlayExists())
        Seam<VideoWindowServices>::get().ShowNowPlayingOverlay();
}

void AVEngineWindow::Event_Resized() {
    if (isVisible() && sizeDepth_ == 0) ChangeVidSize(-1, -1, -1);
    const QRect g = geometry();
    viewerLeft = g.x();
    viewerTop = g.y();
    viewerWidth = g.width();
    viewerHeight = g.height();
    if (Seam<VideoWindowServices>::get().titleOverlayExists())
        Seam<VideoWindowServices>::get().ShowNowPlayingOverlay();
}
