#include "playback/VideoView.h"

#include <QMetaObject>
#include <QPainter>

#include "core/CatchAll.h"

VideoView::VideoView(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void VideoView::presentFrame(const QImage& frame, double) {
    // Called from the decoder's thread: the widget is touched on the main thread only.
    QMetaObject::invokeMethod(
        this,
        [this, frame] {
            catchAll("VideoView.presentFrame", [&] {
                frame_ = frame;
                update();
            });
        },
        Qt::QueuedConnection);
}

void VideoView::clearFrames() {
    QMetaObject::invokeMethod(
        this,
        [this] {
            catchAll("VideoView.clearFrames", [&] {
                frame_ = QImage();
                update();
            });
        },
        Qt::QueuedConnection);
}

void VideoView::paintEvent(QPaintEvent*) {
    catchAll("VideoView.paintEvent", [&] {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::black);
        if (!frame_.isNull())
            painter.drawImage(rect(), frame_);
    });
}
