/*
 * Passes pictures between threads and paints the newest. presentFrame() and clearFrames() fill the
 * pending fields under pendingMutex_ and post deliver(), which moves the result into frame_ on the
 * widget's thread. paintEvent() uses frame_ alone and so takes no lock.
 */
#include "playback/VideoView.h"

#include <QMetaObject>
#include <QPainter>

#include "core/CatchAll.h"

VideoView::VideoView(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }

void VideoView::presentFrame(const QImage& frame, double) {
    // Called from the decoder's thread: the widget is touched on the main thread only.
    std::lock_guard lock(pendingMutex_);
    pending_ = frame;
    hasPending_ = true;
    postDelivery();
}

void VideoView::clearFrames() {
    std::lock_guard lock(pendingMutex_);
    // A picture from before the clear is dropped here, so one still waiting in deliver() must have
    // come after it.
    pending_ = QImage();
    hasPending_ = false;
    clearPending_ = true;
    postDelivery();
}

void VideoView::postDelivery() {
    // Only deliver() resets posted_, under the same lock, so all changes made before it runs share
    // one queued call.
    if (posted_) return;
    posted_ = true;
    QMetaObject::invokeMethod(
        this, [this] { catchAll("VideoView.presentFrame", [&] { deliver(); }); },
        Qt::QueuedConnection);
}

void VideoView::deliver() {
    QImage frame;
    bool has = false, clear = false;
    {
        std::lock_guard lock(pendingMutex_);
        frame.swap(pending_);
        has = hasPending_;
        clear = clearPending_;
        hasPending_ = clearPending_ = posted_ = false;
    }
    // A clear came before any picture waiting with it.
    if (clear) frame_ = QImage();
    if (has) frame_ = frame;
    update();
}

void VideoView::paintEvent(QPaintEvent*) {
    catchAll("VideoView.paintEvent", [&] {
        QPainter painter(this);
        // WA_OpaquePaintEvent stops Qt from erasing the background, so the bars and an empty view
        // must be painted here.
        painter.fillRect(rect(), Qt::black);
        if (frame_.isNull()) return;
        painter.drawImage(targetRect(QSizeF(frame_.size()), QSizeF(size()), scaling_), frame_);
    });
}

void VideoView::setScaling(Scaling scaling) {
    if (scaling_ == scaling) return;
    scaling_ = scaling;
    update();
}

// For a 1920 × 1080 picture in an 800 × 600 view, Fit gives 800 × 450 at y = 75, and Fill gives
// about 1067 × 600 at x = -133, its sides cut off by the widget. An empty size has no usable
// aspect, so the whole view is returned.
QRectF VideoView::targetRect(const QSizeF& picture, const QSizeF& view, Scaling scaling) {
    if (scaling == Scaling::Stretch || picture.isEmpty() || view.isEmpty())
        return QRectF(QPointF(0, 0), view);
    const QSizeF scaled = picture.scaled(
        view, scaling == Scaling::Fit ? Qt::KeepAspectRatio : Qt::KeepAspectRatioByExpanding);
    return QRectF(
        QPointF((view.width() - scaled.width()) / 2, (view.height() - scaled.height()) / 2),
        scaled);
}
