#pragma once
// A button that steps at once when pressed and again while it is held: a press restarts the
// program's one auto-repeat pace and steps; while the mouse button stays down each drag
// event, and a look every tick (so that a pointer resting on the button repeats too), steps
// again once more than 15 ticks have passed since the last step. Main thread only.
#include <QObject>
#include <QTimer>
#include <functional>

namespace ZuButtonMod {
class ZuButton;
}

class HeldButtonRepeat final : public QObject {
  public:
    static constexpr int kRepeatTicks = 15;

    // Steps `step` for `button`; lives as the button's child. `name` is what a failure of
    // the step is reported under.
    HeldButtonRepeat(ZuButtonMod::ZuButton* button, const char* name, std::function<void()> step);

    // The button's events (connected by the constructor; tests may raise them).
    void pressed();
    void held();
    // Whether the look every tick runs: from the press until the mouse button is let go.
    bool looking() const { return look_.isActive(); }

  private:
    const char* name_;
    std::function<void()> step_;
    QTimer look_;
};
