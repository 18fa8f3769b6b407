#pragma once
// A player's picture surface: frames handed over by the decoding thread are queued to the
// main thread and painted scaled into the widget. At most one delivery waits in the event
// queue: a newer picture replaces one that has not been shown yet.
#include <QImage>
#include <QWidget>
#include <mutex>

#include "platform/video/VideoFrameSink.h"

class VideoView : public QWidget, public VideoFrameSink {
    Q_OBJECT
  public:
    explicit VideoView(QWidget* parent = nullptr);

    void presentFrame(const QImage& frame, double seconds) override;
    void clearFrames() override;

    // The picture shown now (null when none).
    QImage currentFrame() const { return frame_; }

    // How a picture fills the view (set by the video window's size mode): stretched, whole
    // with its aspect kept (bars on two sides), or filling it with its aspect kept (cropped).
    enum class Scaling { Stretch, Fit, Fill };
    void setScaling(Scaling scaling);
    Scaling scaling() const { return scaling_; }
    static QRectF targetRect(const QSizeF& picture, const QSizeF& view, Scaling scaling);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void postDelivery();  // under pendingMutex_
    void deliver();

    QImage frame_;
    Scaling scaling_ = Scaling::Stretch;
    // The hand-over from the decoding thread, applied in order on the main thread.
    std::mutex pendingMutex_;
    QImage pending_;
    bool hasPending_ = false;
    bool clearPending_ = false;
    bool posted_ = false;
};
