// The pitch buttons: a step up or down (repeated while held), the return to normal speed by
// a glide or at once, key lock with its lamps, and the glide itself, which the bends use too.
#include "core/CatchAll.h"
#include "decks/Controler.h"
#include "decks/DeckControllerSink.h"
#include "decks/DeckInput.h"
#include "decks/DeckWindow.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "platform/TickClock.h"
#include "playback/MyPlayer.h"

namespace {

// A held pitch button steps again once more than this many ticks have passed.
constexpr std::int64_t kHeldStepTicks = 3;
// The held button's timer looks once a tick.
constexpr int kHeldPollMs = 17;
constexpr double kTopSpeed = 2.0;
// needsASS of a protected track, played through the scripted player, which cannot glide.
constexpr std::int64_t kScriptedPlayer = 2;

// The step of a pitch button, by the keys held when it is pressed.
double pitchButtonStep() {
    if (deckinput::shift()) return 0.001;
    if (deckinput::control()) return 0.00023;
    return 0.0001;
}

}  // namespace

// The step of a glide, by the keys held when it starts.
double Controler::glideStep() {
    if (deckinput::shift()) return 0.008;
    if (deckinput::control()) return 0.0008;
    return 0.0023;
}

void Controler::pitchup_click() {
    catchAll("Controler.pitchup_click", [this] { startPitchStep(+1); });
}

void Controler::pitchdown_click() {
    catchAll("Controler.pitchdown_click", [this] { startPitchStep(-1); });
}

// A press steps once and then keeps stepping while it is held; a call while the same
// button is already held (a key's auto-repeat) adds nothing, the hold already steps.
void Controler::startPitchStep(int direction) {
    if (pitchHeld_.isActive() && pitchHeldDirection_ == direction) return;
    pitchHeldDirection_ = direction;
    pitchHeldStep_ = pitchButtonStep();
    stepPitch(direction, pitchHeldStep_);
    pitchHeldSince_ = platform::ticks();
    pitchHeld_.start(kHeldPollMs);
}

void Controler::stepPitch(int direction, double step) {
    DeckWindow& window = Seam<DeckWindow>::get();
    double p = window.outpitch(Channel) + direction * step;
    if (p > kTopSpeed) p = kTopSpeed;
    if (p < 0) p = 0;
    window.setOutpitch(Channel, p);
    pitchBar_click();
    pitchTB->repaint();
}

void Controler::pitchHeld_Action() {
    const std::int64_t now = platform::ticks();
    if (now <= pitchHeldSince_ + kHeldStepTicks && now >= pitchHeldSince_) return;
    // Up: the Down or Right Arrow key; down: the Up or Left Arrow key.
    const bool up = pitchHeldDirection_ > 0;
    const bool held = deckinput::mouseDown() ||
                      deckinput::keyDown(up ? Qt::Key_Down : Qt::Key_Up) ||
                      deckinput::keyDown(up ? Qt::Key_Right : Qt::Key_Left);
    if (!held) {
        pitchHeld_.stop();
        return;
    }
    stepPitch(pitchHeldDirection_, pitchHeldStep_);
    pitchHeldSince_ = now;
}

bool Controler::pitchStepHeld() const { return pitchHeld_.isActive(); }

void Controler::default_click(bool immediate) {
    catchAll("Controler.default_click", [&] {
        const std::int64_t record = dbRecord();
        if (record >= 1 && zuDbMod::zuData().needsASS(record, 0) == kScriptedPlayer)
            immediate = true;
        if (immediate || ControlPitchTimer->isActive() || deckinput::option()) {
            // A glide that runs goes on toward its own target.
            Seam<DeckWindow>::get().setOutpitch(Channel, 1.0);
            pitchBar_click();
            pitchFineBar_Click();
            return;
        }
        startGlide(1.0, glideStep());
    });
}

// A new target and step replace those of a glide that runs; the timer keeps its beat.
void Controler::startGlide(double target, double step) {
    controlPitchTimerAdjust = step;
    controlPitchTimerPitch = target;
    if (!ControlPitchTimer->isActive()) ControlPitchTimer->start();
}

void Controler::ControlPitchTimer_Action() {
    DeckWindow& window = Seam<DeckWindow>::get();
    const double t = controlPitchTimerPitch, s = controlPitchTimerAdjust;
    const double p = window.outpitch(Channel);
    if (t - s < p && p < t + s) {
        window.setOutpitch(Channel, t);
        pitchBar_click();
        pitchFineBar_Click();
        ControlPitchTimer->stop();
        if (t == bumpDipOriginalPitch) bumpDipOriginalPitch = 0;
        return;
    }
    if (p < t) window.setOutpitch(Channel, window.outpitch(Channel) + s);
    if (window.outpitch(Channel) > t) window.setOutpitch(Channel, window.outpitch(Channel) - s);
    pitchBar_click();
    pitchFineBar_Click();
}

void Controler::pitchLockToggle() {
    catchAll("Controler.pitchLockToggle", [this] {
        pitchLockMode = !pitchLockMode;
        pitchLock->setValue(pitchLockMode);
        const bool left = isLeftController();
        DeckControllerSink& sink = Seam<DeckControllerSink>::get();
        sink.midiLamp(DeckControllerSink::MidiLamp::PitchLock, left, pitchLockMode);
        sink.dac3Report(QStringLiteral("70 %1%2 01")
                            .arg(pitchLockMode ? QLatin1Char('1') : QLatin1Char('0'))
                            .arg(left ? QLatin1Char('A') : QLatin1Char('B')));
        MyPlayer* p = player();
        p->setPitchLock(pitchLockMode);
        updateTimeDraw(p->HeardPosition(), false);
    });
}

bool Controler::pitchup_MouseDown() {
    pitchup_click();
    return false;
}

bool Controler::pitchdown_MouseDown() {
    pitchdown_click();
    return false;
}

bool Controler::default_MouseDown() {
    default_click(false);
    return false;
}

void Controler::pitchLock_MouseUp() { pitchLockToggle(); }
