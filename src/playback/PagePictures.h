#pragma once
// The pictures of a video playing in the stream player's page, shown in the player's video
// window: the page draws its video element's current picture as a JPEG, asked for every
// 40 ms while the video is open, and each new picture goes to the window. A page has no
// window of its own; this is how its video reaches the one the program shows.
// Main thread only.
#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>

class VideoFrameSink;

class PagePictures : public QObject {
  public:
    // `ask` runs the page's picture function and answers its last result (a data address of
    // the JPEG, empty while there is no picture).
    explicit PagePictures(std::function<QString()> ask, QObject* parent = nullptr);

    // Where the pictures go (not owned; null: nowhere).
    void setSink(VideoFrameSink* sink) { sink_ = sink; }
    void start();
    // Stops asking and takes the last picture out of the window.
    void stop();
    bool running() const { return timer_.isActive(); }

    static constexpr int kIntervalMs = 40;

  private:
    void poll();

    std::function<QString()> ask_;
    VideoFrameSink* sink_ = nullptr;
    QTimer timer_;
    QString last_;
};
