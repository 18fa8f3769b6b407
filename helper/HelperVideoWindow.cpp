/*
 * Keeps a top-level window and the picture view inside it in step with a size mode, an open mode
 * and the open item's picture size. Size requests go through applySize, which sets the window's
 * geometry; viewRect then works out the picture's rectangle, again on every resize. showAt,
 * videoStarted and itemOpened decide visibility from the open mode, the picture size and a flag
 * that remembers a hide. Moves and sizes leave through the report signal only when they differ
 * from the last ones sent.
 */
#include "HelperVideoWindow.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QPalette>
#include <QScreen>
#include <algorithm>
#include <cmath>

#include "core/CatchAll.h"
#include "core/TR.h"
#include "playback/VideoView.h"

namespace {
constexpr int kMaxSide = 16384;
// Clamps in 64 bits before narrowing, so a huge request cannot wrap: 0 gives 1 and 100000 gives
// 16384.
int side(std::int64_t v) { return static_cast<int>(std::clamp<std::int64_t>(v, 1, kMaxSide)); }
bool fullScreenMode(int mode) { return mode == 3 || mode == 6 || mode == 7; }
}  // namespace

HelperVideoWindow::HelperVideoWindow(QWidget* parent)
    : QWidget(parent, Qt::Window), view_(new VideoView(this)) {
    setWindowTitle(TR::TRVideo());
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);
    resize(baseSize());
    placeView();
}

// Only the picture is placed anew; the window keeps its size until applySize runs.
void HelperVideoWindow::setVideoSize(QSize size) {
    video_ = size;
    placeView();
}

QSize HelperVideoWindow::baseSize() const { return hasVideo() ? video_ : QSize(320, 240); }

QRect HelperVideoWindow::viewRect(int mode, QSize window, QSize video) {
    const double W = window.width(), H = window.height();
    // A missing dimension counts as 320 or 240, which also keeps the divisions below away from
    // zero.
    const double W0 = video.width() > 1 ? video.width() : 320;
    const double H0 = video.height() > 1 ? video.height() : 240;
    if (W <= 0 || H <= 0) return QRect(0, 0, window.width(), window.height());
    switch (mode) {
        case 3:
        case 4: {
            // The whole picture, aspect kept, centred: bars at the sides or above and below.
            const double sw = W0 * (H / H0);
            // A 320x240 picture in a 1000x480 window: sw is 640, so the picture is 640x480 at x
            // 180.
            if (W > sw) {
                const int w = static_cast<int>(std::trunc(W0 / (H0 / H)));
                return QRect(static_cast<int>(std::trunc(W / 2 - w / 2.0)), 0, w,
                             static_cast<int>(H));
            }
            const int h = static_cast<int>(std::trunc(H0 / (W0 / W)));
            return QRect(0, static_cast<int>(std::trunc(H / 2 - h / 2.0)), static_cast<int>(W), h);
        }
        case 7: {
            // Aspect kept, the window filled, the overflow cut off by the window's edge.
            const double scale = std::max(W / W0, H / H0);
            // Rounded up so that no gap shows at an edge. A 320x240 picture in a 1000x480 window
            // scales by 3.125 to 1000x750, at y -135.
            const int w = static_cast<int>(std::ceil(W0 * scale));
            const int h = static_cast<int>(std::ceil(H0 * scale));
            return QRect(static_cast<int>(std::trunc((W - w) / 2)),
                         static_cast<int>(std::trunc((H - h) / 2)), w, h);
        }
        default:  // 0, 1, 2 (the window has the picture's shape) and 6 (stretched)
            return QRect(0, 0, window.width(), window.height());
    }
}

void HelperVideoWindow::setFullScreenChrome(bool on) {
    const bool frameless = windowFlags().testFlag(Qt::FramelessWindowHint);
    if (frameless == on) return;
    // Must be read before the flag changes, since that change hides the window.
    const bool wasVisible = isVisible();
    setWindowFlag(Qt::FramelessWindowHint, on);  // hides the window
    if (wasVisible) show();
}

void HelperVideoWindow::applySize(int mode, std::int64_t width, std::int64_t height) {
    // Mode 5 and unknown modes leave even the stored mode as it was.
    if (mode < 0 || mode > 7 || mode == 5) return;
    mode_ = mode;
    const QSize base = baseSize();
    if (fullScreenMode(mode)) {
        // The last display, as the program's host records for this player.
        const QList<QScreen*> screens = QGuiApplication::screens();
        const QRect screen =
            screens.isEmpty() ? QRect(0, 0, 1920, 1080) : screens.last()->geometry();
        setFullScreenChrome(true);
        setGeometry(screen);
    } else {
        setFullScreenChrome(false);
        QSize size;
        if (mode == 4)
            size = width > 0 && height > 0 ? QSize(side(width), side(height)) : base;
        else {
            // Fractions are dropped: half of 321x241 is 160x120.
            const double f = mode == 1 ? 0.5 : mode == 2 ? 2.0 : 1.0;
            size = QSize(side(static_cast<std::int64_t>(std::trunc(base.width() * f))),
                         side(static_cast<std::int64_t>(std::trunc(base.height() * f))));
        }
        resize(size);
    }
    // Needed even when the size stays the same: no resize event comes then, yet the new mode may
    // place the picture differently.
    placeView();
    reportSize();
}

void HelperVideoWindow::placeView() { view_->setGeometry(viewRect(mode_, size(), video_)); }

void HelperVideoWindow::showAt(std::int64_t left, std::int64_t top) {
    if (openMode_ == 2) return;
    if ((openMode_ == 3 || openMode_ == 0) && !hasVideo()) return;
    hiddenByProgram_ = false;
    if (!fullScreenMode(mode_))
        move(static_cast<int>(std::clamp<std::int64_t>(left, -kMaxSide, kMaxSide)),
             static_cast<int>(std::clamp<std::int64_t>(top, -kMaxSide, kMaxSide)));
    view_->show();
    show();
    raise();
    reportPosition();
    reportSize();
}

void HelperVideoWindow::videoStarted() {
    // A close by the user sets hiddenByProgram_ too, so the window stays shut until showAt or
    // itemOpened clears it.
    if (!hasVideo() || openMode_ == 2 || hiddenByProgram_ || isVisible()) return;
    view_->show();
    show();
    reportPosition();
    reportSize();
}

void HelperVideoWindow::hideWindow() {
    hiddenByProgram_ = true;
    hide();
}

void HelperVideoWindow::hidePlayer() { view_->hide(); }

void HelperVideoWindow::itemOpened() {
    hiddenByProgram_ = false;
    view_->show();
    // Judges by the last setVideoSize, so the new item's size has to be set before this call.
    if ((openMode_ == 3 || openMode_ == 0) && !hasVideo()) hide();
}

void HelperVideoWindow::reportSize() {
    if (size() == reportedSize_) return;
    reportedSize_ = size();
    emit report(QStringLiteral("windowResized"), width(), height());
}

void HelperVideoWindow::reportPosition() {
    // The starting value of reportedPos_ lies outside the range showAt allows, so the first
    // position shown is reported.
    if (!isVisible() || pos() == reportedPos_) return;
    reportedPos_ = pos();
    emit report(QStringLiteral("windowMoved"), x(), y());
}

void HelperVideoWindow::moveEvent(QMoveEvent*) {
    catchAll("HelperVideoWindow.Moved", [&] { reportPosition(); });
}

void HelperVideoWindow::resizeEvent(QResizeEvent*) {
    catchAll("HelperVideoWindow.Resized", [&] {
        placeView();
        // Sizes taken while hidden are not sent from here; showAt and videoStarted report them
        // once the window shows.
        if (isVisible()) reportSize();
    });
}

void HelperVideoWindow::closeEvent(QCloseEvent* event) {
    // The user closed the window: it only hides, and the program hears of it.
    event->ignore();
    catchAll("HelperVideoWindow.Close", [&] {
        hideWindow();
        emit report(QStringLiteral("windowHidden"), 0, 0);
    });
}
