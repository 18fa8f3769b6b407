#pragma once
// A player's picture surface: frames handed over by the decoding thread are queued to the
// main thread and painted scaled into the widget.
#include <QImage>
#include <QWidget>

#include "platform/video/VideoFrameSink.h"

class VideoView : public QWidget, public VideoFrameSink {
    Q_OBJECT
  public:
    explicit VideoView(QWidget* parent = nullptr);

    void presentFrame(const QImage& frame, double seconds) override;
    void clearFrames() override;

    // The picture shown now (null when none).
    QImage currentFrame() const { return frame_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QImage frame_;
};
