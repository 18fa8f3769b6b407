/*
 * One mutex guards the queue, the stop flag and both counters. Posting wakes the thread, which
 * counts each finished job and wakes the waiters.
 */
#include "platform/system/SerialWorker.h"

#include <utility>

namespace platform {

SerialWorker::SerialWorker() : thread_([this] { run(); }) {}

SerialWorker::~SerialWorker() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void SerialWorker::post(std::function<void()> job) {
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
        ++posted_;
    }
    wake_.notify_all();
}

void SerialWorker::wait() {
    std::unique_lock lock(mutex_);
    // Later posts do not prolong the wait: with posted_ at 5 now, it ends once done_ reaches 5.
    const std::uint64_t target = posted_;
    ran_.wait(lock, [&] { return done_ >= target; });
}

void SerialWorker::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stopping_ || !jobs_.empty(); });
        if (jobs_.empty()) return;  // stopping, with nothing left
        const std::function<void()> job = std::move(jobs_.front());
        jobs_.pop_front();
        // Unlocked during the job, so that others, and the job itself, can post.
        lock.unlock();
        job();
        lock.lock();
        ++done_;
        ran_.notify_all();
    }
}

}  // namespace platform
