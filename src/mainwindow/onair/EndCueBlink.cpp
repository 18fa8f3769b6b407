/*
 * Toggles the art's opacity and the light together, using the opacity itself as the blink's state
 * and the caller's endcueflash as its clock.
 */
#include "mainwindow/onair/EndCueBlink.h"

#include <algorithm>

namespace onair {
namespace {

void restore(EndCueArt& art) {
    art.setOpacity(1);
    art.light(true);
}

}  // namespace

double EndCueBlink::window(double segueTime) {
    // 100 s gives 20 s, 20 s gives the 6 s floor, and at 150 s the fifth meets the fixed 30.
    if (segueTime < 150) return std::max(6.0, segueTime * 0.2);
    return 30;
}

void EndCueBlink::step(double position, double segueTime, std::int64_t now, bool mixerShown,
                       std::int64_t& endcueflash, EndCueArt& art) {
    if (!(position > segueTime - window(segueTime))) {
        if (art.visible() && art.opacity() != 1) restore(art);
        return;
    }
    const std::int64_t period = mixerShown ? 60 : 30;
    // A mark later than now, as after a clock restart, also counts as due.
    if (!(endcueflash + period < now || now < endcueflash)) return;
    endcueflash = now;
    art.setStatus(segueTime <= position ? 1 : 0);
    if (!art.visible()) return;
    if (art.opacity() != 1) {
        restore(art);
    } else {
        art.setOpacity(kDimmed);
        art.light(false);
    }
    art.redraw();
}

}  // namespace onair
