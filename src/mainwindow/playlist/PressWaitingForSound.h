#pragma once
// A Segue or Play pressed while nothing can hear the next track (the sound output stands still
// or has ended) is kept rather than lost, and carried out once the output takes sound again:
// the segue then comes with its fade as set, the playlist starts with the row queued. One
// press waits at most: another one meanwhile adds nothing and tells nothing again. A quit or
// a stop of the playlist drops it. Lives on the main thread.
#include <QTimer>
#include <functional>

class PressWaitingForSound {
  public:
    static constexpr int kLookMs = 100;

    // `heard`: the next track could be heard now.
    explicit PressWaitingForSound(std::function<bool()> heard, int lookMs = kLookMs);

    // Keeps `carryOut` unless a press already waits; true when it is kept (the operator is to
    // be told then, once).
    bool keep(std::function<void()> carryOut);
    bool waiting() const { return static_cast<bool>(carryOut_); }
    void drop();

  private:
    void look();

    std::function<bool()> heard_;
    std::function<void()> carryOut_;
    QTimer timer_;
};
