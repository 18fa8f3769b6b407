#pragma once
// The playlist's cue position stepped by the operator: the split button PL_rew (left half
// back, right half forward) and the Playlist menu's Cue Position Back and Forward. Every
// step holds back the cueing of the idle deck, whose timer then waits 666 ms from the last
// step (unless a cueing is under way, which keeps its timing), so that stepping over several
// rows cues only the row it stops at. A held button steps at once, again after 500 ms, then
// faster and faster down to a step every 16 ms; the button raises its held events on a timer
// too, since the pointer resting on it sends none. A child of the window. Main thread.
#include <QObject>
#include <QTimer>

class form1;

// The pace of a held button: the times (ms) of its held events decide which of them step.
class CueStepPace {
  public:
    static constexpr double kRestartMs = 666;
    static constexpr double kFirstRepeatMs = 500;

    void pressed() { lastStepMs_ = 0; }
    void released() { lastStepMs_ = 0; }
    // A held event at `nowMs`: true when it steps. After a pause of 666 ms or more (the first
    // held event after the press among them) it only restarts the pace.
    bool held(double nowMs);
    double interval() const { return period_; }

  private:
    double lastStepMs_ = 0;
    double period_ = 0;
};

class CuePositionStepping final : public QObject {
    Q_OBJECT

  public:
    // How long the cueing waits after a step.
    static constexpr int kHoldBackMs = 666;
    // How often a held button raises its held event.
    static constexpr int kHeldLookMs = 16;

    static CuePositionStepping& attach(form1& window);
    static CuePositionStepping* of(const form1& window);

    // The menu commands: the hold-back, then one step.
    void back();
    void forward();

  private:
    explicit CuePositionStepping(form1& window);
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The cueing timer waits kHoldBackMs from now; during a drag its period is set only
    // when it is not already that.
    void holdBackCueing(bool duringDrag);
    void pressed(int x);
    void held();
    void released();
    void step(int x);

    form1& w_;
    CueStepPace pace_;
    QTimer look_;
    int lastX_ = 0;
    bool stepping_ = false;
};
