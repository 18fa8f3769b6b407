#pragma once
// A thread of its own that runs the jobs handed to it one after another, in the order they
// came: the caller goes on at once. Jobs still waiting when the worker is destroyed run
// before it goes.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace platform {

class SerialWorker {
  public:
    SerialWorker();
    ~SerialWorker();
    SerialWorker(const SerialWorker&) = delete;
    SerialWorker& operator=(const SerialWorker&) = delete;

    void post(std::function<void()> job);
    // Blocks until every job posted so far has run.
    void wait();

  private:
    void run();

    std::mutex mutex_;
    std::condition_variable wake_, ran_;
    std::deque<std::function<void()>> jobs_;
    std::uint64_t posted_ = 0, done_ = 0;
    bool stopping_ = false;
    std::thread thread_;  // last: it starts once the rest is made
};

}  // namespace platform
