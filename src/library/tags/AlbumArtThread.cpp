/*
 * Makes thumbnails in the background, one at a time, on a single worker thread. A request goes
 * both into the queue, from which the worker takes it, and into the list, where callers find it
 * and poll for its image. The mutex covers the queue, the stop flag and the thread handle; the
 * list has no lock and belongs to the calling thread alone. Cancelling sets a flag that the worker
 * and the thumbnail source can check.
 */
#include "library/tags/AlbumArtThread.h"

#include <QDateTime>
#include <algorithm>

#include "core/CatchAll.h"
#include "library/tags/ThumbnailSources.h"
#include "platform/TimeSource.h"

namespace ReadTagsMod {
namespace {

using Source = std::function<QImage(const QString&, const std::atomic<bool>&)>;

std::mutex hooksMutex;  // guards the replaceable clock and source, read by the worker
std::function<double()> clockHook;
Source sourceHook;

}  // namespace

// ---- one request ----

AlbumArtThread::AlbumArtThread(QString mediaFile) : mediaFile_(std::move(mediaFile)) {}

QImage AlbumArtThread::image() const {
    std::lock_guard lock(mutex_);
    return image_;
}

void AlbumArtThread::run() {
    // Stamped before the work starts, so the age that sweep measures includes the time spent
    // making the picture.
    dateStamp_.store(AlbumArtThreads::now());
    if (!cancelled_.load()) {
        QImage picture;
        try {
            picture = AlbumArtThreads::makeThumbnail(mediaFile_, cancelled_);
        } catch (const EndException&) {
            // End exceptions pass the catch-all below and travel on to the catchAll around
            // workerLoop.
            throw;
        } catch (const ThreadEndException&) {
            throw;
        } catch (...) {
            picture = QImage();  // a failing source gives no thumbnail, quietly
        }
        if (!picture.isNull()) {
            std::lock_guard lock(mutex_);
            image_ = std::move(picture);
        }
    }
    // Set after the image is stored, so whoever sees the request finished also finds its picture.
    finished_.store(true);
}

// ---- the list and its worker ----

AlbumArtThreads& AlbumArtThreads::instance() {
    static AlbumArtThreads threads;
    return threads;
}

AlbumArtThreads::AlbumArtThreads() = default;

AlbumArtThreads::~AlbumArtThreads() { killAll(); }

double AlbumArtThreads::now() {
    {
        std::lock_guard lock(hooksMutex);
        // The hook runs with hooksMutex held, so it must not call either of the setters below.
        if (clockHook) return clockHook();
    }
    return platform::currentDateTime().toMSecsSinceEpoch() / 1000.0;
}

void AlbumArtThreads::setClockForTesting(std::function<double()> clock) {
    std::lock_guard lock(hooksMutex);
    clockHook = std::move(clock);
}

void AlbumArtThreads::setThumbnailSourceForTesting(Source source) {
    std::lock_guard lock(hooksMutex);
    sourceHook = std::move(source);
}

QImage AlbumArtThreads::makeThumbnail(const QString& mediaFile, const std::atomic<bool>& cancel) {
    Source source;
    {
        std::lock_guard lock(hooksMutex);
        // Copied so that the source runs without the lock; a slow one would otherwise block now()
        // and the setters.
        source = sourceHook;
    }
    if (source) return source(mediaFile, cancel);
    QImage image = cachedThumbnail(mediaFile);
    // Tried only when the cached thumbnail is missing and nobody has cancelled meanwhile.
    if (image.isNull() && !cancel.load()) image = videoThumbnail(mediaFile, cancel);
    return image;
}

std::shared_ptr<AlbumArtThread> AlbumArtThreads::find(const QString& mediaFile) const {
    for (auto it = list_.rbegin(); it != list_.rend(); ++it)
        if ((*it)->mediaFile() == mediaFile) return *it;
    return nullptr;
}

std::shared_ptr<AlbumArtThread> AlbumArtThreads::request(const QString& mediaFile) {
    // A file already listed is not queued again, even if its run gave no picture; it can be
    // retried once sweep has removed it.
    if (auto listed = find(mediaFile)) return listed;
    auto request = std::make_shared<AlbumArtThread>(mediaFile);
    std::shared_ptr<AlbumArtThread> dropped;
    {
        std::lock_guard lock(mutex_);
        if (queue_.size() >= kMaxWaiting) {
            dropped = queue_.front();  // the oldest waiting request gives way
            queue_.pop_front();
        }
        queue_.push_back(request);
        // The worker starts with the first request, and again after killAll, which leaves worker_
        // empty and stop_ set.
        if (!worker_.joinable()) {
            stop_ = false;
            worker_ = std::thread([this] { workerLoop(); });
        }
    }
    wake_.notify_one();
    if (dropped) {
        dropped->cancel();
        // Taken off the list too, so that a later request for that file is queued afresh.
        list_.erase(std::remove(list_.begin(), list_.end(), dropped), list_.end());
    }
    list_.push_back(request);
    return request;
}

void AlbumArtThreads::sweep() {
    const double now = AlbumArtThreads::now();
    auto stale = [now](const std::shared_ptr<AlbumArtThread>& r) {
        const double stamp = r->dateStamp();
        if (stamp == 0) return false;  // still waiting: spared until its run begins
        if (stamp + kMaxAge >= now) return false;
        // The run may still be going on; the worker holds its own shared pointer, so erasing the
        // entry does not destroy the request under it.
        r->cancel();
        return true;
    };
    list_.erase(std::remove_if(list_.begin(), list_.end(), stale), list_.end());
}

void AlbumArtThreads::killAll() {
    std::thread worker;
    {
        std::lock_guard lock(mutex_);
        for (auto& r : queue_) r->cancel();
        queue_.clear();
        stop_ = true;
        // Moved out so that the join happens without the lock, which the worker needs in order to
        // see stop_. A second call finds no thread to join.
        worker = std::move(worker_);
    }
    // Reaches the request being run, which has already left the queue, so the join need not wait
    // for a full thumbnail if its source heeds the flag.
    for (auto& r : list_) r->cancel();
    wake_.notify_all();
    if (worker.joinable()) worker.join();
    list_.clear();
}

std::size_t AlbumArtThreads::size() const { return list_.size(); }

void AlbumArtThreads::workerLoop() {
    catchAll("AlbumArtThread.Run", [this] {
        for (;;) {
            std::shared_ptr<AlbumArtThread> next;
            {
                std::unique_lock lock(mutex_);
                // The condition is tested before sleeping, so a request queued before the worker
                // gets here is not missed.
                wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
                if (stop_) return;
                next = queue_.front();
                queue_.pop_front();
            }
            // Run outside the lock, so that request() can queue more files meanwhile.
            if (!next->cancelled()) next->run();
        }
    });
}

}  // namespace ReadTagsMod
