#pragma once
// Volume Up and Volume Down: the master volume glides 30 units up or down (never past 300
// or 0) in steps of 5, one step at least every two ticks. The first step re-applies the
// present level; a glide ends at the last multiple-of-5 step that does not pass its target,
// so from 297 Volume Up only re-applies 297. While a glide runs, the same command is
// dropped; the opposite one ends it and glides from the level it reached to a target of its
// own. A glide whose level somebody else moved (the knob, a controller, an event, the
// talk-over) ends there: the later command keeps the level. The steps are driven from outside
// (a timer), so the window goes on handling everything else between them.
#include <functional>

class VolumeSteps {
  public:
    static constexpr int kChange = 30;
    static constexpr int kStep = 5;
    static constexpr int kMaster = 300;

    // `level` reads the master volume, `apply` sets the master knob to a value.
    VolumeSteps(std::function<double()> level, std::function<void(int)> apply)
        : level_(std::move(level)), apply_(std::move(apply)) {}

    // Starts a glide up (+1) or down (-1) and applies its first level; false when a glide
    // in that direction already runs (the command is dropped).
    bool start(int direction);
    // The glide's next level; false once it has ended.
    bool step();
    bool running() const { return glide_.busy; }

  private:
    struct Glide {
        bool busy = false;
        int level = 0;
        int target = 0;
        int step = 0;
    };
    // Ends the glide when the level is no longer the one it last applied.
    void endIfOvertaken();
    // Applies the glide's present level, or ends it when that passed the target.
    void applyOrEnd();

    std::function<double()> level_;
    std::function<void(int)> apply_;
    Glide glide_;
};
