#include "mainwindow/volume/VolumeSteps.h"

#include <algorithm>

bool VolumeSteps::start(int direction) {
    Glide& g = direction > 0 ? up_ : down_;
    if (g.busy) return false;
    const int now = static_cast<int>(level_());
    g.busy = true;
    g.level = now;
    g.step = direction > 0 ? kStep : -kStep;
    g.target = direction > 0 ? std::min(now + kChange, kMaster) : std::max(now - kChange, 0);
    applyOrEnd(g);
    return true;
}

bool VolumeSteps::step() {
    for (Glide* g : {&up_, &down_}) {
        if (!g->busy) continue;
        g->level += g->step;
        applyOrEnd(*g);
    }
    return running();
}

void VolumeSteps::applyOrEnd(Glide& g) {
    const bool passed = g.step > 0 ? g.level > g.target : g.level < g.target;
    if (passed) {
        g.busy = false;
        return;
    }
    apply_(g.level);
}
