#pragma once
// Arrays of default-made items prepared on a thread of their own, in order, ahead of the
// thread that takes them: the page faults of fresh memory and the items' construction then
// fall beside that thread's work rather than in it. Taking waits for the next array to be
// made; once every array was taken (or the making failed, as when memory ran out) take()
// hands out null and the caller makes its own, so that a failure is raised where it was
// always raised.
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

template <class T>
class StorageAhead {
  public:
    // Makes `arrays` arrays of `size` items each.
    StorageAhead(std::size_t arrays, std::size_t size) : arrays_(arrays), size_(size) {
        thread_ = std::thread([this] { makeAll(); });
    }
    // Stops the making and frees what was not taken.
    ~StorageAhead() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        thread_.join();
    }
    StorageAhead(const StorageAhead&) = delete;
    StorageAhead& operator=(const StorageAhead&) = delete;

    // The next array, waited for; null once none is left to hand out.
    std::unique_ptr<T[]> take() {
        std::unique_lock lock(mutex_);
        made_.wait(lock, [&] { return !ready_.empty() || finished_; });
        if (ready_.empty()) return nullptr;
        std::unique_ptr<T[]> array = std::move(ready_.front());
        ready_.pop_front();
        return array;
    }

  private:
    void makeAll() {
        try {
            for (std::size_t i = 0; i < arrays_; ++i) {
                auto array = std::make_unique<T[]>(size_);
                std::lock_guard lock(mutex_);
                if (stopping_) break;
                ready_.push_back(std::move(array));
                made_.notify_one();
            }
        } catch (...) {
            // What was made is still handed out; the taker makes the rest itself.
        }
        std::lock_guard lock(mutex_);
        finished_ = true;
        made_.notify_one();
    }

    const std::size_t arrays_;
    const std::size_t size_;
    std::mutex mutex_;
    std::condition_variable made_;
    std::deque<std::unique_ptr<T[]>> ready_;
    bool finished_ = false;
    bool stopping_ = false;
    std::thread thread_;
};
