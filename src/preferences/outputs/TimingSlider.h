#pragma once
// The Playback page's slider: with natural scrolling, the sideways delta as scrolled is taken
// from its value, which turns the reversal back so that the slider follows the swipe, and an
// up-down wheel leaves it alone (the page scrolls instead); otherwise the toolkit's own wheel
// handling applies.
#include <QWheelEvent>

#include "controls/WheelSteps.h"
#include "controls/ZuSlider.h"

class TimingSlider : public ZuSlider {
  public:
    explicit TimingSlider(QWidget* parent = nullptr) : ZuSlider(parent) { setTracking(true); }

  protected:
    void wheelEvent(QWheelEvent* event) override {
        if (!event->inverted()) {
            ZuSlider::wheelEvent(event);
            return;
        }
        setValue(value() - int(wheelsteps::notches(*event).x()));
        event->accept();
    }
};
