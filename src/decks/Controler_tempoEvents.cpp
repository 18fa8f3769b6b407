// The events of the deck's tempo, loop and memory controls and the timers behind them, each
// bound to its deck method inside the deck's error report.
#include "core/CatchAll.h"
#include "decks/Controler.h"

// Connects the tempo, loop and memory controls and their timers to the deck's handlers. A shared
// helper serves the handlers without arguments; the memory buttons and the wheel have connections
// of their own because they pass values on. Run it once, after the controls and timers exist: a
// second run would make each event act twice.
void Controler::bindTempoEvents() {
    using ZuButtonMod::ZuButton;
    // The handler takes no arguments, so whatever the signal carries is dropped. The name is kept
    // as a bare pointer and read at each event, so pass a string literal.
    const auto on = [this](auto* sender, auto signal, const char* name, auto handler) {
        connect(sender, signal, this,
                [this, name, handler] { catchAll(name, [&] { (this->*handler)(); }); });
    };
    on(pitchup, &ZuButton::MouseDown, "Controler.pitchup.MouseDown", &Controler::pitchup_MouseDown);
    on(pitchdown, &ZuButton::MouseDown, "Controler.pitchdown.MouseDown",
       &Controler::pitchdown_MouseDown);
    on(default_, &ZuButton::MouseDown, "Controler.default.MouseDown",
       &Controler::default_MouseDown);
    // Pitch lock and the BPM search act on release, the other buttons here on press.
    on(pitchLock, &ZuButton::MouseUp, "Controler.pitchLock.MouseUp", &Controler::pitchLock_MouseUp);
    on(bump, &ZuButton::MouseDown, "Controler.bump.MouseDown", &Controler::bump_MouseDown);
    on(dip, &ZuButton::MouseDown, "Controler.dip.MouseDown", &Controler::dip_MouseDown);
    on(tap, &ZuButton::MouseDown, "Controler.tap.MouseDown", &Controler::tap_MouseDown);
    on(searchBPM, &ZuButton::MouseUp, "Controler.searchBPM.MouseUp", &Controler::searchBPM_MouseUp);
    on(loopButt, &ZuPushButton::MouseDown, "Controler.loopButt.MouseDown",
       &Controler::loopButt_MouseDown);
    on(memSet, &ZuPushButton::MouseDown, "Controler.memSet.MouseDown",
       &Controler::memSet_MouseDown);
    for (int index = 0; index < 5; ++index) {
        // The index is captured by value, so each button keeps its own number, 0 to 4, after the
        // loop ends.
        connect(mem(index), &ZuButton::MouseDown, this, [this, index] {
            catchAll("Controler.mem.MouseDown", [&] { mem_MouseDown(index); });
        });
    }
    on(loopWave, &ZuWaveform::ValueChanged, "Controler.loopWave.ValueChanged",
       &Controler::loopWave_ValueChanged);
    connect(loopWave, &ZuWaveform::MouseWheel, this, [this](int x, int y, int dx, int dy) {
        catchAll("Controler.loopWave.MouseWheel", [&] { loopWave_MouseWheel(x, y, dx, dy); });
    });

    on(ControlPitchTimer, &QTimer::timeout, "Controler.ControlPitchTimer.Action",
       &Controler::ControlPitchTimer_Action);
    on(bumpHoldTimer, &QTimer::timeout, "Controler.bumpHoldTimer.Action",
       &Controler::bumpHoldTimer_Action);
    on(dipHoldTimer, &QTimer::timeout, "Controler.dipHoldTimer.Action",
       &Controler::dipHoldTimer_Action);
    // The tapped tempo's save has no report of its own: what it raises is the application's
    // unhandled error.
    on(BPMAutoSave, &QTimer::timeout, "App.UnhandledException", &Controler::BPMAutoSave_Action);
    // This timer is a member object, not a pointer, and its errors are reported under
    // pitchup_click.
    on(&pitchHeld_, &QTimer::timeout, "Controler.pitchup_click", &Controler::pitchHeld_Action);
}
