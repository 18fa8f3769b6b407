#pragma once
// Arrays of default-made items prepared on a thread of their own, in order, ahead of the
// thread that takes them: the page faults of fresh memory and the items' construction then
// fall beside that thread's work rather than in it. The maker keeps at most a few arrays
// ready, so that its faults are spread over the taker's work instead of crowding the other
// threads' at its start. Taking waits for the next array to be made; once every array was
// taken (or the making failed, as when memory ran out) take() hands out null and the caller
// makes its own, so that a failure is raised where it was always raised.
#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

template <class T>
class StorageAhead {
  public:
    // Makes `arrays` arrays of `size` items each, up to `lead` of them ready at a time.
    StorageAhead(std::size_t arrays, std::size_t size, std::size_t lead)
        : arrays_(arrays), size_(size), lead_(std::max<std::size_t>(lead, 1)) {
        thread_ = std::thread([this] { makeAll(); });
    }
    // Stops the making and frees what was not taken.
    ~StorageAhead() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        taken_.notify_one();
        thread_.join();
    }
    StorageAhead(const StorageAhead&) = delete;
    StorageAhead& operator=(const StorageAhead&) = delete;

    // The next array, waited for; null once none is left to hand out.
    std::unique_ptr<T[]> take() {
        std::unique_ptr<T[]> array;
        {
            std::unique_lock lock(mutex_);
            made_.wait(lock, [&] { return !ready_.empty() || finished_; });
            if (ready_.empty()) return nullptr;
            array = std::move(ready_.front());
            ready_.pop_front();
        }
        taken_.notify_one();
        return array;
    }

  private:
    void makeAll() {
        try {
            for (std::size_t i = 0; i < arrays_; ++i) {
                {
                    std::unique_lock lock(mutex_);
                    taken_.wait(lock, [&] { return stopping_ || ready_.size() < lead_; });
                    if (stopping_) break;
                }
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
    const std::size_t lead_;
    std::mutex mutex_;
    std::condition_variable made_;
    std::condition_variable taken_;
    std::deque<std::unique_ptr<T[]>> ready_;
    bool finished_ = false;
    bool stopping_ = false;
    std::thread thread_;
};
