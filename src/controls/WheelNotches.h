#pragma once
// Wheel deltas counted in whole notches (Qt's 120 eighths of a degree). A touchpad hands over
// small deltas, often well below a notch; what an event leaves over the last whole notch is
// kept for the next one, so that a slow swipe adds up to notches instead of being dropped.
#include <QPoint>

class WheelNotches {
  public:
    static constexpr int kNotch = 120;

    // The whole notches of `angleDelta` with the rest kept from earlier events; the new rest
    // is kept for the next.
    QPoint take(QPoint angleDelta) {
        rest_ += angleDelta;
        const QPoint whole(rest_.x() / kNotch, rest_.y() / kNotch);
        rest_ -= whole * kNotch;
        return whole;
    }

  private:
    QPoint rest_;
};
