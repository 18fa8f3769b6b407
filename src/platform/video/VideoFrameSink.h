#pragma once
// Where a player hands the pictures it decodes: the video window paints them with Qt, so the
// same path serves every engine under X11 and Wayland. Called from the decoding thread; an
// implementation queues the frame to the main thread and never touches a widget there.
#include <QImage>

class VideoFrameSink {
  public:
    virtual ~VideoFrameSink() = default;
    // One picture, shown at `seconds` of the item.
    virtual void presentFrame(const QImage& frame, double seconds) = 0;
    // The item has no more pictures (unloaded, or a new item opened).
    virtual void clearFrames() = 0;
};
