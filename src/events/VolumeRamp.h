#pragma once
// The master volume ramp of an Adjust Volume event: the knob moves from where it is towards
// the target in steps of 4, one step every 50 ms, so the change is heard as a short fade.
// The steps run from a timer on the main loop, never inside the scheduler pass, so the
// pass and playback go on meanwhile; a new ramp replaces one that still runs, and a ramp whose
// level somebody else moved (the operator's knob, Volume Up or Down, the talk-over) ends there.
#include <QTimer>

#include "events/EventPorts.h"

namespace events {

class VolumeRamp {
  public:
    static constexpr int kStepUnits = 4;
    static constexpr int kStepMs = 50;

    explicit VolumeRamp(EventControls& controls);

    // The knob target of a level in percent (clamped to 0-100) on the listening curve.
    static int knobTarget(double levelPercent);

    // Starts the ramp to the knob target; nothing when the knob is within 5 of it.
    void start(int target);
    // One step; false once the ramp has ended.
    bool step();
    bool running() const { return running_; }

  private:
    EventControls& controls_;
    QTimer timer_;
    bool running_ = false;
    bool down_ = false;
    int value_ = 0;
    int target_ = 0;
    int applied_ = 0;  // the level the last step set
};

}  // namespace events
