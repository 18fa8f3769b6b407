#pragma once
// The automatic segue trigger: once per tick in automatic mode it decides whether the track
// on air is over. The track ends at its segue point or at the end of its file (with a
// look-ahead of four ticks), when it stalls, or, where automatic trimming placed the segue
// point, at the first level sample after that point on which the level has fallen away.
// When only the idle deck plays (started by hand), its own segue point ends it.
#include <cstdint>
#include <utility>

#include "mainwindow/onair/StallWatch.h"
#include "playback/TrackSpan.h"

namespace onair {

// The decks as the trigger reads them on one tick.
struct SegueReading {
    double position = 0;  // the deck on air, seconds
    double duration = 0;
    double segueTime = 0;
    bool autoTrim = false;
    bool currentPlaying = false;
    std::int64_t channel = 0;  // player index of the deck on air
    bool nextPlaying = false;
    double nextPosition = 0;
    double nextSegueTime = 0;
    double rate = 1;  // playback rate of the deck whose position is read (1: normal speed)
    // The deck on air's record, and the length its file states where its data ends more
    // than a second before it (0: a whole file); `duration` is then where its sound ends.
    std::int64_t record = 0;
    double statedWhenCut = 0;
    // Its file stopped decoding while it played: `duration` is where its sound stopped, and
    // the file cannot be read on from there.
    bool readStopped = false;
    // Where the deck on air is cued to start (its cue mark), seconds.
    double cueMark = 0;
};

// What the trigger asks for only when it needs it.
class SegueSources {
  public:
    virtual ~SegueSources() = default;
    // The meter of the deck on air, 0-255 per channel.
    virtual std::pair<std::int64_t, std::int64_t> meter() = 0;
    // The player facts the stall watch needs (position, duration and segue point are filled
    // in from the reading).
    virtual StallInputs stallFacts() = 0;
    // A stalled track more than 30 s from its end.
    virtual void reportStall(const StallInputs& facts) = 0;
    // The deck on air reached the end of a track whose file was cut short.
    virtual void reportCutShort(const SegueReading& reading) = 0;
    // The dB segue meter shows the four averages.
    virtual void showLevels(int slow, int longer, int medium, int fast) = 0;
};

class SegueTrigger {
  public:
    static constexpr double kLookAhead = trackspan::kSegueLookAhead;
    static constexpr std::int64_t kSampleTicks = 3;

    struct Levels {
        double slow = 0;    // weight 1/400
        double longer = 0;  // 1/200
        double medium = 0;  // 1/100
        double fast = 0;    // 1/30
    };

    // Whether the track on air is over at tick `now`.
    bool segueDue(const SegueReading& reading, std::int64_t now, SegueSources& sources);

    // Seconds until the position alone makes the segue due (the segue point or the end of
    // the file, less the look-ahead); negative when no such moment lies ahead. The level
    // test of auto-trimmed endings and the stall watch have no such moment.
    static double secondsUntilDue(const SegueReading& reading);

    // Whether the averages describe a fading or quiet ending.
    static bool fadingOrQuiet(const Levels& levels);

    const Levels& levels() const { return levels_; }
    StallWatch& stallWatch() { return stall_; }

  private:
    bool sampleLevel(const SegueReading& reading, std::int64_t now, SegueSources& sources);

    std::int64_t nextSampleTicks_ = 0;
    std::int64_t levelChannel_ = 0;
    Levels levels_;
    StallWatch stall_;
};

}  // namespace onair
