#pragma once
// The clock the program reads during a long run on the main thread: each look of the main
// thread at it is a moment later (half a second), as a long run lets time go by, and gives
// the operator, who watches the screen meanwhile, a glance at it. Such a run takes no events
// but where it lets them run; a glance is when the operator's hand can act on what the
// screen shows. Installed as the tick source for its lifetime.
#include <QCoreApplication>
#include <QThread>
#include <atomic>
#include <cstdint>
#include <functional>
#include <utility>

#include "platform/TickClock.h"

class WatchedClock {
  public:
    explicit WatchedClock(std::function<void()> glance = {})
        : glance_(std::move(glance)), now_(platform::ticks()) {
        platform::setTickSourceForTesting([this] { return read(); });
    }
    ~WatchedClock() { platform::setTickSourceForTesting(nullptr); }
    WatchedClock(const WatchedClock&) = delete;
    WatchedClock& operator=(const WatchedClock&) = delete;

  private:
    std::int64_t read() {
        if (QThread::currentThread() != QCoreApplication::instance()->thread()) return now_;
        now_ += 30;
        if (glance_ && !glancing_) {
            glancing_ = true;
            glance_();
            glancing_ = false;
        }
        return now_;
    }
    std::function<void()> glance_;
    std::atomic<std::int64_t> now_;
    bool glancing_ = false;
};
