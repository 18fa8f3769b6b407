#pragma once
// The longest stands of the program while a test works it, sampled from the event loop every
// 5 ms: between two samples (the window's answer), and of the level of the deck going off air
// while it fades (neither full nor silent yet; -1 before there is such a deck). A call that
// waited on the main thread for a stalled service holds both for as long as it waits.
#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <cstdint>
#include <functional>

class StandWatch {
  public:
    explicit StandWatch(std::function<std::int64_t()> level) : level_(std::move(level)) {
        clock_.start();
        QObject::connect(&timer_, &QTimer::timeout, [this] { sample(); });
        timer_.start(5);
    }
    qint64 loopStand() const { return loopStand_; }
    qint64 fadeStand() const { return fadeStand_; }
    bool faded() const { return faded_; }

  private:
    void sample() {
        const qint64 now = clock_.elapsed();
        loopStand_ = std::max(loopStand_, now - last_);
        last_ = now;
        const std::int64_t level = level_();
        if (level != lastLevel_) {
            lastLevel_ = level;
            levelSince_ = now;
            faded_ = faded_ || (level > 0 && level < 255);
        } else if (level > 0 && level < 255) {
            fadeStand_ = std::max(fadeStand_, now - levelSince_);
        }
    }

    std::function<std::int64_t()> level_;
    QElapsedTimer clock_;
    QTimer timer_;
    qint64 last_ = 0;
    qint64 loopStand_ = 0, fadeStand_ = 0;
    std::int64_t lastLevel_ = -1;
    qint64 levelSince_ = 0;
    bool faded_ = false;
};

// A stand this long would be a call that waited for a stalled service (the time-outs are 2 s
// or more); the fade steps every 35 ms tick.
constexpr qint64 kLongestStandMs = 1000;
