/*
 * Moves the master volume to a target in timed steps. start() takes the first step itself, then
 * the timer repeats step() until it returns false. Each step compares the current level with the
 * one last set, which is how a change from elsewhere is noticed.
 */
#include "events/VolumeRamp.h"

#include <algorithm>
#include <cmath>

#include "core/CatchAll.h"

namespace events {

VolumeRamp::VolumeRamp(EventControls& controls) : controls_(controls) {
    timer_.setInterval(kStepMs);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
        catchAll("zaRorur.eventAdjustMasterVolume", [&] {
            if (!step()) timer_.stop();
        });
    });
}

int VolumeRamp::knobTarget(double levelPercent) {
    if (!std::isfinite(levelPercent)) levelPercent = 0;
    // 50 percent gives 0.5 to the power 0.666, about 0.63, so knob 189; 100 percent gives 300.
    const double x = std::clamp(levelPercent, 0.0, 100.0) * 3 / 300;
    return static_cast<int>(std::pow(x, 0.666) * 300);
}

void VolumeRamp::start(int target) {
    const double current = controls_.masterVolume();
    timer_.stop();
    running_ = false;
    if (std::abs(target - current) < 5) return;
    target_ = target;
    down_ = current > target;
    value_ = static_cast<int>(current);
    applied_ = value_;
    running_ = true;
    // The first step at once, as the operator's knob would move.
    if (step()) timer_.start();
}

bool VolumeRamp::step() {
    if (!running_) return false;
    // Another command set the level since the last step: it keeps it.
    const bool overtaken = static_cast<int>(controls_.masterVolume()) != applied_;
    // No step passes the target: from 100 to 110 the ramp sets 100, 104 and 108, and 112 ends it.
    if (overtaken || (down_ ? value_ < target_ : value_ > target_)) {
        running_ = false;
        return false;
    }
    applied_ = value_;
    controls_.setMasterVolume(value_);
    value_ += down_ ? -kStepUnits : kStepUnits;
    return true;
}

}  // namespace events
