#pragma once
// Volume Up and Volume Down: the master volume glides 30 units up or down (never past 300
// or 0) in steps of 5, one step at least every two ticks. The first step re-applies the
// present level; a glide ends at the last multiple-of-5 step that does not pass its target,
// so from 297 Volume Up only re-applies 297. While a glide runs, the same command is
// dropped; the opposite one runs beside it. The steps are driven from outside (a timer),
// so the window goes on handling everything else between them.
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
    // The next level of every running glide; false once none runs.
    bool step();
    bool running() const { return up_.busy || down_.busy; }

  private:
    struct Glide {
        bool busy = false;
        int level = 0;
        int target = 0;
        int step = 0;
    };
    // Applies the glide's present level, or ends it when that passed the target.
    void applyOrEnd(Glide& g);

    std::function<double()> level_;
    std::function<void(int)> apply_;
    Glide up_, down_;
};
