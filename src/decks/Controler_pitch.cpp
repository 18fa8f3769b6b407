// The deck's pitch: the coarse and fine knobs, the percent readout, the rate sent to the
// player (held back under key lock while it changes fast) and the controllers' pitch.
#include <QLocale>
#include <cmath>

#include "core/CatchAll.h"
#include "decks/Controler.h"
#include "decks/DeckControllerSink.h"
#include "decks/DeckWindow.h"
#include "platform/TickClock.h"
#include "playback/MyPlayer.h"

namespace {

constexpr int kNormal = 10000;  // knob units: 1/10000 of normal speed
constexpr double kUnit = 0.0001;
// Under key lock a rate reaches the player at most once per this many ticks after the
// last, unless it differs from that one by more than kThrottleJump.
constexpr std::int64_t kThrottleTicks = 3;
constexpr double kThrottleJump = 0.05;
constexpr int kTickMs = 17;

// The throttle's last rate and its window end, one pair for both decks.
std::int64_t throttleTicks = 0;
double throttleRate = 0;

bool throttlePasses(bool keyLock, double rate) {
    const std::int64_t now = platform::ticks();
    return !keyLock || now > throttleTicks || now < throttleTicks - kThrottleTicks ||
           std::abs(throttleRate - rate) > kThrottleJump;
}

}  // namespace

QString Controler::pitchReadout(double rate) {
    const double deviation = rate - 1;
    QString text;
    if (deviation == 0) {
        text = QStringLiteral("0");
    } else {
        text = (rate >= 1 ? QStringLiteral("+") : QString()) +
               QLocale::c().toString(deviation * 100, 'f', 2) + QLatin1Char('%');
    }
    text = text.left(std::abs(deviation) == 1 ? 4 : 5) + QLatin1Char('%');
    if (text.startsWith(QLatin1Char('+'))) text.remove(0, 1);
    return text;
}

void Controler::pitchBar_Open() {
    pitchBar->pdf = QStringLiteral("iStepBack");
    pitchBar->setRange(0, 20000);
    pitchBar->mode = 2;
    pitchBar->updateValue(kNormal, true);
}

void Controler::pitchFineBar_Open() {
    pitchFineBar->pdf = QStringLiteral("iStepForward");
    pitchFineBar->setRange(8800, 11200);
    pitchFineBar->mode = 2;
    pitchFineBar->updateValue(kNormal, true);
}

void Controler::pitchBar_click() {
    catchAll("Controler.pitchBar_click", [this] {
        const double f = Seam<DeckWindow>::get().outpitch(Channel);
        pitchBar->updateValue(static_cast<int>(std::trunc(f * kNormal)), true);
        pitchBar_click2();
        if (!pitchFineBarDrag) pitchFineBar_Click();
    });
}

void Controler::pitchBar_click2() {
    catchAll("Controler.pitchBar_click2", [this] {
        double d = Seam<DeckWindow>::get().outpitch(Channel) * kNormal;
        if (d > pitchBar->maximum()) d = pitchBar->maximum();
        if (d < 0) d = 0;
        const double r = d * kUnit;

        const QString text = pitchReadout(r);
        if (pitchTB->text() != text) pitchTB->setText(text);
        pitchTB->update();

        Seam<DeckControllerSink>::get().updatePitch(isLeftController(), 100 * r - 100);
        applyRate(r);
        updateBPMDisplay();
    });
}

// Sends the rate to a playing deck's player; under key lock a fast series is thinned out,
// and the last rate held back is sent when the throttle's window has passed, so the player
// ends at the rate the knob shows.
void Controler::applyRate(double rate) {
    if (!throttlePasses(pitchLockMode, rate)) {
        heldRate_ = rate;
        rateHeld_ = true;
        heldRateTimer_.start(int((kThrottleTicks + 1) * kTickMs));
        return;
    }
    rateHeld_ = false;
    heldRateTimer_.stop();
    throttleTicks = platform::ticks() + kThrottleTicks;
    throttleRate = rate;
    if (playing) player()->SetRate(rate);
}

void Controler::sendHeldRate() {
    if (!rateHeld_) return;
    if (!throttlePasses(pitchLockMode, heldRate_)) {
        heldRateTimer_.start(kTickMs);  // the window is still open (the other deck's rate)
        return;
    }
    applyRate(heldRate_);
}

void Controler::pitchFineBar_Click() {
    catchAll("Controler.pitchFineBar_Click", [this] {
        pitchFineBar->updateValue(kNormal, true);
        FinePitch = 0;
    });
}

void Controler::pitchBar_ValueChanged() {
    int v = pitchBar->value();
    if (v > pitchBar->maximum() - 10) v = pitchBar->maximum();
    Seam<DeckWindow>::get().setOutpitch(Channel, v * kUnit);
    pitchBar_click2();
    if (pitchFineBar->value() != kNormal) pitchFineBar_Click();
}

void Controler::pitchFineBar_ValueChanged() {
    int v = pitchFineBar->value();
    if (v > pitchFineBar->maximum() - 10) v = pitchFineBar->maximum() + 1;
    const double o = v * kUnit - 1;
    DeckWindow& window = Seam<DeckWindow>::get();
    window.setOutpitch(Channel, window.outpitch(Channel) - FinePitch + o);
    FinePitch = o;
    pitchFineBarDrag = true;
    pitchBar_click();
    pitchFineBarDrag = false;
}

bool Controler::pitchBar_MouseWheel(int, int, int, int deltaY) {
    pitchBar->setValue(pitchBar->value() + (pitchBar->reverse ? -8 : 8) * deltaY, true);
    return true;
}

bool Controler::pitchFineBar_MouseWheel(int, int, int, int deltaY) {
    pitchFineBar->setValue(pitchFineBar->value() + (pitchFineBar->reverse ? -1 : 1) * deltaY, true);
    return true;
}
