#pragma once
// The one background thread of the track lists for work that opens media files (bit rates,
// artwork), so that painting and hovering never wait for a disk. Jobs run one at a time in
// the order given; each job's result is handed back on the main thread to its receiver, and
// dropped when the receiver has gone in the meantime.
#include <QObject>
#include <QPointer>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

class ZuListWorker {
  public:
    static ZuListWorker& shared();

    ZuListWorker();
    ~ZuListWorker();
    ZuListWorker(const ZuListWorker&) = delete;
    ZuListWorker& operator=(const ZuListWorker&) = delete;

    // Runs `work` on the worker thread, then `deliver` with its result on the main thread
    // while `receiver` still exists. Main thread only.
    template <class Result>
    void run(QObject* receiver, std::function<Result()> work,
             std::function<void(const Result&)> deliver) {
        QPointer<QObject> target(receiver);
        post([this, target, work = std::move(work), deliver = std::move(deliver)] {
            std::shared_ptr<Result> result;
            runGuarded([&] { result = std::make_shared<Result>(work()); });
            toMainThread([target, deliver, result] {
                if (result && target) deliver(*result);
            });
        });
    }

    // Waits until every job given so far has run and delivered; false after `ms` ms.
    bool waitIdle(int ms);

    // The program's end: the jobs still queued are dropped and the one under way is asked to
    // stop (stopAsked) and waited for at most `ms` ms; false when it still runs. A job left
    // running went on while the process's statics were destroyed at its exit. The worker
    // takes jobs again afterwards. Only for a worker already made (shared() is not made
    // here). Main thread.
    static bool endShared(int ms);
    bool end(int ms);
    // Whether the job under way is asked to stop: work that reads a file checks it.
    const std::atomic<bool>& stopAsked() const { return stopAsked_; }

  private:
    void post(std::function<void()> job);
    // Runs the work of a job; a failure is reported and the job delivers nothing.
    static void runGuarded(const std::function<void()>& work);
    void toMainThread(std::function<void()> delivery);
    void loop();

    QObject relay_;  // lives on the main thread; deliveries are queued to it
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    int pending_ = 0;  // jobs given and not yet delivered (main thread)
    bool stop_ = false;
    bool busy_ = false;  // a job is under way (under the mutex)
    std::condition_variable idle_;
    std::atomic<bool> stopAsked_{false};
    std::thread thread_;
};
