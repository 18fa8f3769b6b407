#pragma once
// The program's horizontal slider. Its fix-up at opening only lines native sliders up on some
// macOS versions; Qt's slider already sits where it is laid out, so it applies no
// correction here. A wheel turn is offered to the owner first (`mouseWheel`: the deltas in
// whole notches as scrolled, positive to the right and down, a touchpad's part notches adding
// up, and whether the system scrolls in the natural direction; true takes it), otherwise the
// slider steps as usual. Main thread only.
#include <QSlider>
#include <functional>

#include "controls/WheelNotches.h"

class ZuSlider : public QSlider {
    Q_OBJECT
  public:
    explicit ZuSlider(QWidget* parent = nullptr);
    std::function<bool(int deltaX, int deltaY, bool natural)> mouseWheel;

  protected:
    void wheelEvent(QWheelEvent* event) override;

  private:
    WheelNotches notches_;
};
