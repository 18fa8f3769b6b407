/*
 * Keeps one glide in `glide_`; while it is busy, its level is the one last applied, which is how a
 * volume moved by somebody else is noticed.
 */
#include "mainwindow/volume/VolumeSteps.h"

#include <algorithm>

bool VolumeSteps::start(int direction) {
    const int step = direction > 0 ? kStep : -kStep;
    // Comes before the drop test, or an overtaken glide would still swallow a repeat of its own
    // command.
    endIfOvertaken();
    if (glide_.busy && glide_.step == step) return false;
    const int now = static_cast<int>(level_());
    const int target =
        direction > 0 ? std::min(now + kChange, kMaster) : std::max(now - kChange, 0);
    glide_ = {true, now, target, step};
    applyOrEnd();
    return true;
}

bool VolumeSteps::step() {
    endIfOvertaken();
    if (!glide_.busy) return false;
    glide_.level += glide_.step;
    applyOrEnd();
    return running();
}

void VolumeSteps::endIfOvertaken() {
    if (glide_.busy && static_cast<int>(level_()) != glide_.level) glide_.busy = false;
}

// From 12 downwards the target is 0: 12, 7 and 2 are applied, then -3 ends the glide at 2.
void VolumeSteps::applyOrEnd() {
    const bool passed =
        glide_.step > 0 ? glide_.level > glide_.target : glide_.level < glide_.target;
    if (passed) {
        glide_.busy = false;
        return;
    }
    apply_(glide_.level);
}
