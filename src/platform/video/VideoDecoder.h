#pragma once
// The pictures of a movie: its first video stream decoded with FFmpeg on a thread of its own,
// converted to QImage RGB32 and handed to a VideoFrameSink when the player's clock reaches
// each picture's time. The clock is the position of the sound (it moves with play, seeks,
// rate and pause), so the pictures follow it: a jump back, or far ahead, seeks the decoder
// and shows the picture at the new point even while paused. At most a few decoded pictures
// wait ahead; late ones are dropped unconverted. The audio side is never touched: the clock
// is read on this decoder's thread.
#include <QSize>
#include <QString>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>

class VideoFrameSink;
struct VideoDecoderContext;

class VideoDecoder {
  public:
    // Seconds of the item now; called on the decoder's thread, so it must be thread-safe.
    using Clock = std::function<double()>;
    static constexpr int kQueuedFrames = 4;  // decoded pictures kept ahead of the clock

    VideoDecoder() = default;
    ~VideoDecoder();
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    // Starts the thread, which opens the file's first video stream (attached cover pictures
    // are not video) and decodes it: the caller never waits for the open, which for a long
    // movie reads a large index. A file with no video it can decode ends the thread at once
    // (opening() tells). False, with nothing started, when there is no such file.
    bool start(const QString& path, VideoFrameSink* sink, Clock clock);
    // Ends the thread and, when a movie was opened, tells the sink that the pictures are
    // gone. Safe to call twice.
    void stop();
    bool running() const { return thread_.joinable(); }

    enum class Opening { Pending, Opened, Failed };
    Opening opening() const { return opening_.load(); }

    // Where pictures go from now on (null: nowhere). The old sink gets none after this returns.
    void setSink(VideoFrameSink* sink);
    // The stream's picture size once it is opened (0 by 0 before).
    QSize pictureSize() const { return QSize(width_.load(), height_.load()); }

    // What the decoder has shown (tests and diagnostics).
    std::uint64_t framesPresented() const { return presented_.load(); }
    double lastPresentedTime() const { return lastShown_.load(); }
    std::uint64_t seeks() const { return seeks_.load(); }

  private:
    void run(VideoDecoderContext& c);

    std::atomic<int> width_{0}, height_{0};
    std::atomic<Opening> opening_{Opening::Pending};
    Clock clock_;
    std::thread thread_;
    std::atomic<bool> quit_{false};
    std::mutex waitMutex_;
    std::condition_variable wake_;
    std::mutex sinkMutex_;
    VideoFrameSink* sink_ = nullptr;
    std::atomic<std::uint64_t> presented_{0};
    std::atomic<double> lastShown_{-1};
    std::atomic<std::uint64_t> seeks_{0};
};
