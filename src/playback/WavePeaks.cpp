/*
 * Reduces media files to lowest and highest samples on a worker thread. find() queues a file's
 * key, run() decodes it with the lock released and puts the summary in finished_, and
 * takeFinished() moves it to kept_ on the main thread. mutex_ guards the queue, busy_, finished_,
 * failed_ and stop_, while kept_ belongs to the main thread and needs no lock. cancel_ is atomic
 * because a decode polls it without the lock.
 */
#include "playback/WavePeaks.h"

#include <QDateTime>
#include <QFileInfo>
#include <QMetaObject>
#include <algorithm>
#include <chrono>
#include <cmath>

#include "core/CatchAll.h"
#include "platform/audio/AudioDecoder.h"

namespace {

constexpr int kFailedKept = 32;
constexpr int kReadFrames = 4096;

}  // namespace

std::int16_t PeakSummary::scaled(float sample) {
    // NaN alone differs from itself; it would pass through the clamp and has no integer value.
    if (!(sample == sample)) return 0;
    // Full scale maps to ±32767, so -32768 does not occur; 2.0 is held at 1.0 and gives 32767.
    const float held = std::clamp(sample, -1.0f, 1.0f);
    return static_cast<std::int16_t>(std::lrint(held * 32767.0f));
}

WavePeaks::WavePeaks() {
    worker_ = std::thread([this] { catchAll("WavePeaks.Run", [this] { run(); }); });
}

WavePeaks::~WavePeaks() {
    {
        // With the lock held, the worker either sees stop_ before it takes another file or has
        // already reset cancel_ for the current one, so this cancel is not overwritten. The join
        // below then waits only until the read notices it.
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
        cancel_.store(true);
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
}

namespace {
WavePeaks* sharedStore = nullptr;  // made on first use (main thread), kept for the run
}  // namespace

WavePeaks& WavePeaks::shared() {
    if (!sharedStore) sharedStore = new WavePeaks;
    return *sharedStore;
}

bool WavePeaks::endShared(int ms) { return !sharedStore || sharedStore->endReads(ms); }

// The wait gives up the lock so that the worker can clear busy_. The queue is emptied first,
// because run() signals idle_ only when nothing is queued.
bool WavePeaks::endReads(int ms) {
    std::unique_lock<std::mutex> lock(mutex_);
    queue_.clear();
    cancel_.store(true);
    return idle_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return busy_.isEmpty(); });
}

void WavePeaks::setReaderForTesting(Reader reader) {
    const std::lock_guard<std::mutex> lock(mutex_);
    readerForTesting_ = std::move(reader);
}

// The path comes first because run() cuts it back out of the key. A directory yields an empty key,
// like a missing file.
QString WavePeaks::fileKey(const QString& path) {
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isFile()) return {};
    return info.absoluteFilePath() + QLatin1Char('\n') +
           QString::number(info.lastModified().toMSecsSinceEpoch()) + QLatin1Char('\n') +
           QString::number(info.size());
}

std::shared_ptr<const PeakSummary> WavePeaks::find(const QString& path) {
    // Collects summaries whose queued signal has not been handled yet, so that such a file is not
    // read again.
    takeFinished();
    const QString key = fileKey(path);
    // An empty key must not be queued: an empty busy_ means that the worker is idle.
    if (key.isEmpty()) return nullptr;
    for (const Entry& entry : kept_)
        if (entry.key == key) return entry.summary;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        const bool failed = std::find(failed_.begin(), failed_.end(), key) != failed_.end();
        const bool queued =
            busy_ == key || std::find(queue_.begin(), queue_.end(), key) != queue_.end();
        if (failed || queued) return nullptr;
        queue_.push_back(key);
    }
    wake_.notify_one();
    return nullptr;
}

bool WavePeaks::pending(const QString& path) const {
    const QString key = fileKey(path);
    std::lock_guard<std::mutex> lock(mutex_);
    return !key.isEmpty() &&
           (busy_ == key || std::find(queue_.begin(), queue_.end(), key) != queue_.end());
}

void WavePeaks::waitIdle() {
    std::unique_lock<std::mutex> lock(mutex_);
    idle_.wait(lock, [this] { return queue_.empty() && busy_.isEmpty(); });
}

void WavePeaks::keep(Entry entry) {
    // Keeps a key in the list once, with the newer summary. Order is by arrival, and find() does
    // not refresh it: a ninth file pushes out the oldest, though holders of its shared pointer
    // keep their summary.
    for (auto it = kept_.begin(); it != kept_.end(); ++it)
        if (it->key == entry.key) {
            kept_.erase(it);
            break;
        }
    kept_.push_back(std::move(entry));
    if (kept_.size() > std::size_t(kKept)) kept_.erase(kept_.begin());
}

void WavePeaks::takeFinished() {
    std::vector<Entry> done;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        done.swap(finished_);
    }
    for (Entry& entry : done) keep(std::move(entry));
}

// The worker: takes one queued file at a time. A key holds the path in its first line.
void WavePeaks::run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
        if (stop_) return;
        // The key moves from the queue to busy_ under one lock, so pending() and find() see no gap
        // between the two.
        busy_ = queue_.front();
        queue_.pop_front();
        // A read queued after an end reads as any other.
        cancel_.store(false);
        const QString key = busy_;
        // Copied under the lock, so that replacing the reader does not disturb a read under way.
        const Reader reader = readerForTesting_ ? readerForTesting_ : Reader(&WavePeaks::read);
        lock.unlock();
        const QString path = key.section(QLatin1Char('\n'), 0, 0);
        std::shared_ptr<PeakSummary> summary;
        catchAll("WavePeaks.read", [&] { summary = reader(path, &cancel_); });
        lock.lock();
        busy_.clear();
        if (summary) {
            // Filed before the signal is posted, so a find() made in a ready handler gets the
            // summary. If an earlier find() has already taken it, the call below finds nothing to
            // move and still emits ready.
            finished_.push_back({key, std::move(summary)});
            QMetaObject::invokeMethod(
                this,
                [this, path] {
                    catchAll("WavePeaks.ready", [&] {
                        takeFinished();
                        emit ready(path);
                    });
                },
                Qt::QueuedConnection);
        } else if (!cancel_.load()) {
            // A cancelled read says nothing about the file, so it does not get here and find() may
            // queue the file again.
            failed_.push_back(key);
            if (failed_.size() > std::size_t(kFailedKept)) failed_.pop_front();
        }
        if (queue_.empty()) idle_.notify_all();
    }
}

std::shared_ptr<PeakSummary> WavePeaks::read(const QString& path, const std::atomic<bool>* cancel) {
    // Read at the file's own rate (a probe at the engine's rate tells it), so that the
    // summary counts the file's own frames.
    auto opened = std::make_unique<AudioDecoder>();
    if (!opened->open(path, 48000, 15000, cancel)) return nullptr;
    const int rate = opened->sourceRate();
    // A file whose rate already matches the output, or whose rate is not known, keeps the first
    // decoder; a 44100 Hz file is opened again at 44100.
    if (rate > 0 && rate != opened->outputRate()) {
        opened = std::make_unique<AudioDecoder>();
        if (!opened->open(path, rate, 15000, cancel)) return nullptr;
    }
    AudioDecoder& decoder = *opened;
    auto summary = std::make_shared<PeakSummary>();
    // Only a size hint: 60 s at 44100 Hz is 2,646,000 frames, so 20,672 buckets. The limits keep a
    // senseless duration from asking for huge memory.
    const double stated = decoder.duration() * decoder.outputRate();
    if (stated > 0 && stated < 1e10)
        summary->lo.reserve(std::size_t(stated / PeakSummary::kFramesPerPeak) + 1);
    std::vector<float> frames(std::size_t(kReadFrames) * AudioDecoder::kOutputChannels);
    // Starting from 0 keeps lo at or below silence and hi at or above it: samples between 0.2 and
    // 0.5 give lo 0 and hi 0.5.
    float lo = 0, hi = 0;
    // Carried from one read to the next, as a short read may end inside a bucket.
    int inBucket = 0;
    for (;;) {
        if (cancel && cancel->load()) return nullptr;
        const int n = decoder.read(frames.data(), kReadFrames);
        // An error discards the buckets gathered so far; only a clean end, 0 frames, leads to a
        // summary.
        if (n < 0) return nullptr;
        if (n == 0) break;
        for (int i = 0; i < n; ++i) {
            for (int c = 0; c < AudioDecoder::kOutputChannels; ++c) {
                const float s = frames[std::size_t(i * AudioDecoder::kOutputChannels + c)];
                lo = std::min(lo, s);
                hi = std::max(hi, s);
            }
            if (++inBucket == PeakSummary::kFramesPerPeak) {
                summary->lo.push_back(PeakSummary::scaled(lo));
                summary->hi.push_back(PeakSummary::scaled(hi));
                lo = hi = 0;
                inBucket = 0;
            }
        }
    }
    // The last bucket may be short: 300 frames make two full ones and one of 44.
    if (inBucket > 0) {
        summary->lo.push_back(PeakSummary::scaled(lo));
        summary->hi.push_back(PeakSummary::scaled(hi));
    }
    summary->filled = summary->buckets();
    summary->complete = true;
    return summary;
}
