#pragma once
// Thumbnail requests for media files without artwork of their own. Requests run one at a
// time on one worker thread; the list of requests belongs to the main thread. A request's
// picture comes from the desktop's thumbnail cache, else from a frame of the file's video
// (or its attached cover) decoded in process; else it has none.
#include <QImage>
#include <QString>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace ReadTagsMod {

// One request. Its run writes dateStamp and image, which the main thread reads.
class AlbumArtThread {
  public:
    explicit AlbumArtThread(QString mediaFile);

    const QString& mediaFile() const { return mediaFile_; }
    // Seconds (the request clock) when the run began; 0 until then.
    double dateStamp() const { return dateStamp_.load(); }
    bool finished() const { return finished_.load(); }
    // The thumbnail; null until the run has stored a picture.
    QImage image() const;

    // The run: stamps the request and makes the thumbnail, unless it was cancelled.
    void run();
    // Ends the request: a run that has not begun never begins, one that runs stops at its
    // next check. The picture keeps what it held.
    void cancel() { cancelled_.store(true); }
    bool cancelled() const { return cancelled_.load(); }

  private:
    const QString mediaFile_;
    std::atomic<double> dateStamp_{0.0};
    std::atomic<bool> finished_{false};
    std::atomic<bool> cancelled_{false};
    mutable std::mutex mutex_;
    QImage image_;
};

// The list of requests and the one worker that runs them. Main thread only, except the
// worker itself.
class AlbumArtThreads {
  public:
    static AlbumArtThreads& instance();

    // Waiting requests kept at most; a new request beyond this drops the oldest waiting one.
    static constexpr std::size_t kMaxWaiting = 16;
    // Seconds after its run began at which a request is removed by the sweep.
    static constexpr double kMaxAge = 15.0;

    AlbumArtThreads();
    ~AlbumArtThreads();
    AlbumArtThreads(const AlbumArtThreads&) = delete;
    AlbumArtThreads& operator=(const AlbumArtThreads&) = delete;

    // The last listed request for the file, or null.
    std::shared_ptr<AlbumArtThread> find(const QString& mediaFile) const;
    // Lists and queues a request for the file unless one is listed already; returns it.
    std::shared_ptr<AlbumArtThread> request(const QString& mediaFile);
    // Removes requests whose run began more than kMaxAge seconds ago (waiting ones stay).
    void sweep();
    // Cancels every request, waits for the worker and empties the list.
    void killAll();
    std::size_t size() const;

    // The request clock in seconds; tests may replace it (nullptr restores the real one).
    static double now();
    static void setClockForTesting(std::function<double()> clock);
    // Replaces what a run does to make a picture (nullptr restores the real source). Tests.
    static void setThumbnailSourceForTesting(
        std::function<QImage(const QString&, const std::atomic<bool>&)> source);
    static QImage makeThumbnail(const QString& mediaFile, const std::atomic<bool>& cancel);

  private:
    void workerLoop();

    std::vector<std::shared_ptr<AlbumArtThread>> list_;  // oldest first; main thread
    mutable std::mutex mutex_;                           // guards queue_ and stop_
    std::condition_variable wake_;
    std::deque<std::shared_ptr<AlbumArtThread>> queue_;  // waiting, oldest first
    bool stop_ = false;
    std::thread worker_;
};

}  // namespace ReadTagsMod
