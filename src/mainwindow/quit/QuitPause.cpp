/*
 * Takes each level from the volume read at the start, so rounding does not build up over the
 * steps.
 */
#include "mainwindow/quit/QuitPause.h"

#include <cstdint>

#include "playback/MyPlayer.h"

namespace quitpause {

void rampToSilenceAndPause(MyPlayer& player, const std::function<void(int ms)>& wait) {
    if (!player.isPlaying()) return;
    const std::int64_t start = player.getVolume();
    constexpr int kSteps = kRampMs / kStepMs;
    for (int step = 1; step <= kSteps; ++step) {
        wait(kStepMs);
        // Multiplied before dividing: from 80, step 1 gives 80 * 49 / 50 = 78, and step 50 gives
        // 0.
        player.setVolume(start * (kSteps - step) / kSteps);
    }
    player.Stop();
}

}  // namespace quitpause
