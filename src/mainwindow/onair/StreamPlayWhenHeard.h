#pragma once
// The play of a live stream that went on air before it had played (the buffering wait was
// cancelled or gave up and the segue went on, the mixer advanced onto it): the play log lists
// what was heard, so the play is logged once the stream has played a second on the deck it went
// on air on, at the moment its sound began, and dropped when another deck or row goes on air
// first. A stream that never connects is never logged as played.
#include <QDateTime>
#include <cstdint>
#include <utility>

namespace onair {

class StreamOnAir {
  public:
    virtual ~StreamOnAir() = default;
    // What is on air: the playing deck's player index and its record.
    virtual std::pair<std::int64_t, std::int64_t> onAir() = 0;
    // Nothing takes the stream's sound (the sound server is gone or answers nothing).
    virtual bool cannotBeHeard() = 0;
    // The seconds the stream on air has played.
    virtual double playedSeconds() = 0;
    virtual void logHeard(std::int64_t record, const QDateTime& heardAt) = 0;
};

class StreamPlayWhenHeard {
  public:
    static constexpr double kHeardSeconds = 1.0;

    void await(std::int64_t index, std::int64_t record) { waiting_ = {index, record}; }
    // One look, on a pass of the main loop.
    void look(StreamOnAir& air, const QDateTime& now);
    bool waiting() const { return waiting_.second > 0; }

  private:
    std::pair<std::int64_t, std::int64_t> waiting_{0, 0};  // the player index and the record
};

}  // namespace onair
