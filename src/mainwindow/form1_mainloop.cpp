// The window's main loop and the cueing of its idle deck: the timers' actions and the
// entry points that the rest of the program calls, over the on-air code (onair/).
#include "core/CatchAll.h"
#include "core/encodedecode_state.h"
#include "decks/Controler.h"
#include "mainwindow/form1.h"
#include "mainwindow/onair/MainLoopWindow.h"
#include "platform/TickClock.h"

onair::MainLoopWindow& form1::onAir() {
    if (!onAir_) onAir_ = std::make_shared<onair::MainLoopWindow>(*this);
    return *onAir_;
}

void form1::mainloop() { onAir().loop().tick(platform::ticks()); }

void form1::mainLoopTimer2_Action() {
    if (mainLoopInProgress || encodedecode::quitnow()) return;
    mainloop();
}

void form1::CueNextDelay_Action() {
    catchAll("form1.CueNextDelay.Action", [this] {
        if (encodedecode::quitnow() || encodedecode::startingup()) return;
        cueNextTasks();
    });
}

namespace {

// Before the decks and the player host exist there is nothing to cue.
bool canCue(const form1& w) {
    return w.ControllerLeft && w.ControllerRight && w.ControllerLeft->hasHost();
}

}  // namespace

void form1::cueNextTasks() {
    if (canCue(*this)) onAir().cue().tasks(platform::ticks());
}

bool form1::cueNextIsDirty() { return canCue(*this) && onAir().cue().isDirty(platform::ticks()); }

void form1::cueNext(bool force) {
    if (canCue(*this)) onAir().cue().cueNext(force, platform::ticks());
}
