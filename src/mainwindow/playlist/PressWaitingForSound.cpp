#include "mainwindow/playlist/PressWaitingForSound.h"

#include <utility>

#include "core/CatchAll.h"
#include "core/encodedecode_state.h"

PressWaitingForSound::PressWaitingForSound(std::function<bool()> heard, int lookMs)
    : heard_(std::move(heard)) {
    timer_.setInterval(lookMs);
    QObject::connect(&timer_, &QTimer::timeout,
                     [this] { catchAll("PressWaitingForSound.look", [this] { look(); }); });
}

bool PressWaitingForSound::keep(std::function<void()> carryOut) {
    if (waiting() || !carryOut) return false;
    carryOut_ = std::move(carryOut);
    timer_.start();
    return true;
}

void PressWaitingForSound::drop() {
    timer_.stop();
    carryOut_ = nullptr;
}

// The press is taken before it runs: if it finds the output gone again it is kept anew.
void PressWaitingForSound::look() {
    if (encodedecode::quitnow()) {
        drop();
        return;
    }
    if (!heard_()) return;
    std::function<void()> carryOut = std::move(carryOut_);
    drop();
    carryOut();
}
