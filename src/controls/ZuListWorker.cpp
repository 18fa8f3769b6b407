#include "controls/ZuListWorker.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

#include "core/CatchAll.h"

ZuListWorker& ZuListWorker::shared() {
    static ZuListWorker* worker = new ZuListWorker;  // lives for the run
    return *worker;
}

ZuListWorker::ZuListWorker() : thread_([this] { loop(); }) {}

ZuListWorker::~ZuListWorker() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
        jobs_.clear();
    }
    wake_.notify_all();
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
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        catchAll("ZuListWorker.run", [&] { job(); });
    }
}

bool ZuListWorker::waitIdle(int ms) {
    QDeadlineTimer deadline(ms);
    while (pending_ > 0 && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return pending_ == 0;
}
