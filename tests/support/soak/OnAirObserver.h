#pragma once
// Watches the main window's decks after each main-loop tick and writes down what went on
// air, in the null device's stream time: each track's first frame (the frame counter less
// its position), the frame at which its segue was due (its segue point less the trigger's
// look-ahead) and so each segue's error, and whether the segue waited for the idle deck to be
// cued again (the next row changed shortly before the segue point, as an event's insert
// does), and the time the clock went on while the main thread ran just before it; a deck on air
// whose position stands still while the stream goes on, and a station with nothing on air or a
// device that stopped.
#include <cstdint>
#include <deque>
#include <optional>

#include "support/soak/VirtualClock.h"

class Controler;
class NullAudioBackend;
class form1;

namespace soak {

class RecordWriter;

class OnAirObserver {
  public:
    OnAirObserver(form1& window, NullAudioBackend& device, VirtualClock& clock,
                  RecordWriter& record);
    void observe();

  private:
    struct OnAir {
        Controler* deck = nullptr;
        std::int64_t record = 0;
        double lastPosition = 0;
        std::int64_t firstFrame = 0;
        std::int64_t dueFrame = 0;
        std::int64_t movedAtFrame = 0;
        bool stuckReported = false;
        bool waitedForCue = false;  // past its segue point while the idle deck was being cued
    };
    // The next row and the one before it, with the frames at which each became the next
    // row (-1: it already was when the watch began).
    std::int64_t nextRow_ = -1;
    std::int64_t nextRowSince_ = -1;
    std::int64_t previousRow_ = -1;
    std::int64_t previousRowSince_ = -1;
    std::int64_t nextSince(std::int64_t record, std::int64_t frames) const;
    void wentOnAir(Controler& deck, std::int64_t record, double position, std::int64_t frames);
    void watchPosition(double position, std::int64_t frames);
    void watchNextRow(std::int64_t frames);
    // The cueing's own test, read without running any of its steps.
    bool cueDirty();
    void watchForStall(bool playing, std::int64_t frames);
    std::int64_t virtualMs() const;
    // The clock's lapses of the last second, for a segue's record.
    void takeLapses();
    QString recentLapses() const;

    form1& window_;
    NullAudioBackend& device_;
    VirtualClock& clock_;
    RecordWriter& record_;
    std::optional<OnAir> onAir_;
    std::int64_t playingAtNs_ = -1;  // virtual time something was last heard on air
    std::int64_t framesSeen_ = -1;
    std::int64_t framesMovedAtNs_ = 0;
    bool stallReported_ = false;
    std::deque<VirtualClock::Lapse> lapses_;
};

}  // namespace soak
