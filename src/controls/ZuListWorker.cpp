/*
 * Queues jobs from the main thread, runs them one by one in loop() and sends results back through
 * relay_'s event queue. The mutex guards the queue and the busy and stop flags, while pending_
 * counts jobs until their delivery starts.
 */
#include "controls/ZuListWorker.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <chrono>

#include "core/CatchAll.h"

namespace {
ZuListWorker* sharedWorker = nullptr;  // made on first use, kept for the run
}  // namespace

ZuListWorker& ZuListWorker::shared() {
    if (!sharedWorker) sharedWorker = new ZuListWorker;
    return *sharedWorker;
}

bool ZuListWorker::endShared(int ms) { return !sharedWorker || sharedWorker->end(ms); }

bool ZuListWorker::end(int ms) {
    std::unique_lock lock(mutex_);
    // Dropped jobs never deliver: they are no longer awaited.
    pending_ -= int(jobs_.size());
    jobs_.clear();
    stopAsked_ = true;
    // Waiting releases the mutex, which loop() needs to clear busy_.
    return idle_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return !busy_; });
}

// thread_ is declared last, so every member that loop() uses exists before the thread starts.
ZuListWorker::ZuListWorker() : thread_([this] { loop(); }) {}

ZuListWorker::~ZuListWorker() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
        jobs_.clear();
    }
    wake_.notify_all();
    // Joined outside the lock, since loop() must take the mutex to see stop_.
    thread_.join();
}

void ZuListWorker::post(std::function<void()> job) {
    ++pending_;
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

void ZuListWorker::toMainThread(std::function<void()> delivery) {
    QMetaObject::invokeMethod(
        &relay_,
        [this, delivery = std::move(delivery)] {
            // Counted down before delivering, so a failing delivery cannot leave the count too
            // high.
            --pending_;
            catchAll("ZuListWorker.deliver", [&] { delivery(); });
        },
        Qt::QueuedConnection);
}

void ZuListWorker::runGuarded(const std::function<void()>& work) {
    catchAll("ZuListWorker.run", [&] { work(); });
}

void ZuListWorker::loop() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
            if (stop_) return;
            // Moved out so that the job runs unlocked and post() need not wait for it.
            job = std::move(jobs_.front());
            jobs_.pop_front();
            // A job given after an end runs as any other.
            stopAsked_ = false;
            busy_ = true;
        }
        catchAll("ZuListWorker.run", [&] { job(); });
        {
            const std::lock_guard lock(mutex_);
            busy_ = false;
        }
        idle_.notify_all();
    }
}

bool ZuListWorker::waitIdle(int ms) {
    QDeadlineTimer deadline(ms);
    // Deliveries are queued to this thread, so without processing events the count would never
    // fall.
    while (pending_ > 0 && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return pending_ == 0;
}
