#pragma once
// Wheel events counted in whole notches, in the program's sense (controls/WheelSteps.h). A
// touchpad hands over small deltas, often well below a notch; what an event leaves over the last
// whole notch is kept for the next one, so that a slow swipe adds up to notches instead of being
// dropped.
#include <QPoint>
#include <QWheelEvent>

#include "controls/WheelSteps.h"

class WheelNotches {
  public:
    static constexpr int kNotch = 120;

    // The whole notches of the event with the rest kept from earlier events; the new rest is
    // kept for the next.
    QPoint take(const QWheelEvent& event,
                wheelsteps::Direction direction = wheelsteps::Direction::AsScrolled) {
        rest_ += wheelsteps::angle(event, direction);
        const QPoint whole(rest_.x() / kNotch, rest_.y() / kNotch);
        rest_ -= whole * kNotch;
        return whole;
    }

  private:
    QPoint rest_;
};
