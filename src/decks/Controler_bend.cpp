// Pitch bend: the deck is nudged faster (bump) or slower (dip) while a button, an arrow key
// or a controller holds it, and glides back to the pitch it had before once released.
#include "core/CatchAll.h"
#include "core/encodedecode_logging.h"
#include "decks/Controler.h"
#include "decks/DeckInput.h"
#include "decks/DeckWindow.h"
#include "platform/TickClock.h"

namespace {

constexpr double kTopSpeed = 2.0;
// A bend counts as held this many ticks after the latest bend call (key repeats, jog).
constexpr std::int64_t kGraceTicks = 15;

}  // namespace

void Controler::bump_click(bool releaseByCaller, double amount) {
    catchAll("Controler.bump_click", [&] { bend(+1, releaseByCaller, amount); });
}

void Controler::dip_click(bool releaseByCaller, double amount) {
    catchAll("Controler.dip_click", [&] { bend(-1, releaseByCaller, amount); });
}

// Each call aims at the current pitch plus (or minus) the amount, within 0 to 2; the pitch to
// return to is the one from before the first call of the bend.
void Controler::bend(int direction, bool releaseByCaller, double amount) {
    lastBumpDipTicks = platform::ticks();
    if (deckinput::control()) amount /= 2;
    if (deckinput::shift()) amount *= 2;
    DeckWindow& window = Seam<DeckWindow>::get();
    const double p = window.outpitch(Channel);
    if (direction > 0 && p + amount > kTopSpeed) amount = kTopSpeed - p;
    if (direction < 0 && p - amount < 0) amount = p;
    if (bumpDipOriginalPitch == 0) bumpDipOriginalPitch = p;
    const double target = p + direction * amount;
    if (deckinput::option()) {
        window.setOutpitch(Channel, target);
        pitchBar_click();
    } else {
        startGlide(target, glideStep());
    }
    QTimer* hold = direction > 0 ? bumpHoldTimer : dipHoldTimer;
    if (!releaseByCaller && !hold->isActive()) hold->start();
}

// Held: the bend's arrow key, any mouse button, or a bend call no more than 15 ticks ago.
bool Controler::bendHeld(int arrowKey) {
    const std::int64_t now = platform::ticks();
    return deckinput::keyDown(arrowKey) || deckinput::mouseDown() ||
           (now <= lastBumpDipTicks + kGraceTicks && now >= lastBumpDipTicks);
}

void Controler::bumpHoldTimer_Action() {
    if (bendHeld(Qt::Key_Down)) return;
    bumpHoldTimer->stop();
    bumpDipReturn();
}

void Controler::dipHoldTimer_Action() {
    if (bendHeld(Qt::Key_Up)) return;
    dipHoldTimer->stop();
    bumpDipReturn();
}

void Controler::bumpDipReturn() {
    catchAll("Controler.bumpDipReturn", [this] {
        // No bend held (a controller sends its bend control's rest value at any time): the
        // pitch stays where it is.
        if (bumpDipOriginalPitch == 0) return;
        // The input still waiting (the key repeats queued for a released bend key) is
        // discarded, so that it does not bend again.
        encodedecode::FlushEvents();
        if (deckinput::option()) {
            Seam<DeckWindow>::get().setOutpitch(Channel, bumpDipOriginalPitch);
            pitchBar_click();
            return;
        }
        startGlide(bumpDipOriginalPitch, glideStep());
    });
}

bool Controler::bump_MouseDown() {
    bump_click(false, 0.02);
    return false;
}

bool Controler::dip_MouseDown() {
    dip_click(false, 0.02);
    return false;
}
