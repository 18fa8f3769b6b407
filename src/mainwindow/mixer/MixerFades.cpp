// The mixer's crossfader sweeps: the slam fade and toggle, the automatic crossfade, the
// fade-and-cut, the nudges, the Advance command and its flashing prompt.
#include <QPointer>
#include <algorithm>
#include <cmath>
#include <optional>

#include "controls/Timer.h"
#include "controls/ZuButton.h"
#include "controls/ZuKnob.h"
#include "core/CatchAll.h"
#include "mainwindow/mixer/Mixer.h"
#include "platform/TimeSource.h"

namespace {

// Sets a flag for the life of a scope.
struct Raised {
    bool& flag;
    explicit Raised(bool& f) : flag(f) { flag = true; }
    ~Raised() { flag = false; }
};

}  // namespace

// ---- Preparation: the cue ended, the target deck and direction, the deck started ----

Mixer::Side Mixer::fadeTarget() {
    // The deck holding the next track, or the right deck when none does.
    return host_.deckIsNext(Side::Left) ? Side::Left : Side::Right;
}

Mixer::Side Mixer::prepareFade() {
    const MixState s = host_.state();
    if (!*s.discreteoutput) endPreview();
    const Side target = fadeTarget();
    if (!host_.deckPlayButtonLit(target)) host_.playDeck(target);
    return target;
}

bool Mixer::nothingToFade() { return host_.deckChannel(Side::Left) == 0 || host_.queuedRows() < 1; }

// The fade zone: the crossfader's width, from its top down to the Advance button's bottom,
// in screen coordinates (mapped, so that it holds wherever the panel is nested).
bool Mixer::inFadeZone(const QPoint& at) const {
    const QPoint pan = pan_->mapToGlobal(QPoint(0, 0));
    const QPoint advance = advance_->mapToGlobal(QPoint(0, 0));
    return pan.x() < at.x() && at.x() < pan.x() + pan_->width() && pan.y() < at.y() &&
           at.y() < advance.y() + advance_->height();
}

// One sweep from the crossfader's position: the main loop and the events run on every pass,
// the position follows the clock (a slow pass jumps, it never stretches the sweep), and only
// a new position reaches the players. The sweep's own key and the mouse button count once
// they have been seen up.
Mixer::SweepEnd Mixer::runSweep(const Sweep& sweep) {
    const MixState s = host_.state();
    const double total = (2.0 * *s.segspeed) * (sweep.distance / 256);
    const double end = double(host_.ticks()) + total;
    bool keyHeld = host_.keyDown(sweep.key) || (sweep.cancelKeyA && host_.keyDown(MixerKey::A));
    bool mouseHeld = host_.mouseButtonDown();
    double lastLevel = 0;
    std::optional<double> placed;  // where the last pass left the crossfader
    for (;;) {
        host_.mainloop();
        if (host_.doEventsQuit()) return SweepEnd::Quit;
        const bool own = host_.keyDown(sweep.key);
        const bool cancelKey = sweep.cancelKeyA && host_.keyDown(MixerKey::A);
        if (!own && !cancelKey) keyHeld = false;
        if (!keyHeld && own) return SweepEnd::OwnKey;
        if (!keyHeld && cancelKey) return SweepEnd::Cancelled;
        const bool mouse = host_.mouseButtonDown();
        if (!mouse) mouseHeld = false;
        if (!mouseHeld && mouse && inFadeZone(host_.pointer())) return SweepEnd::Cancelled;
        // Something else moved the crossfader since the last pass (its wheel, a controller, a
        // transition): the later move keeps it, and the sweep ends rather than pull it back.
        // (Whole positions: the crossfader law keeps the knob's own, truncated.)
        if (placed && std::trunc(*s.mixlevel) != std::trunc(*placed)) return SweepEnd::Cancelled;

        const double r = total > 0 ? sweep.distance / total * (end - double(host_.ticks())) : 0;
        double& level = *s.mixlevel;
        level = sweep.left ? r : sweep.base - r;
        if (level != lastLevel) {
            lastLevel = level;
            const bool reached = sweep.left ? level <= sweep.goal : level >= sweep.goal;
            if (reached) level = sweep.goal;
            pan_click(true);
            if (reached) return SweepEnd::Reached;
        }
        placed = *s.mixlevel;
        host_.yieldToOthers();
    }
}

// ---- The slam fade and toggle ----

bool Mixer::autoslamfade_click() {
    if (sweeping_) return false;
    return catchAll(
        "Mixer.autoslamfade_click",
        [this] {
            const Side target = prepareFade();
            if (nothingToFade()) return false;
            const MixState s = host_.state();
            double& level = *s.mixlevel;
            Sweep sweep;
            sweep.key = MixerKey::One;
            sweep.cancelKeyA = true;
            sweep.left = target == Side::Left;
            // From the far side the crossfader is thrown to the centre first (the first pass
            // applies it); the thresholds are not mirror images.
            if (sweep.left) {
                if (level <= 1.0) return false;
                if (level > 140) level = 128;
                sweep.distance = level;
                sweep.goal = 0;
            } else {
                if (level >= 256) return false;
                if (level < 100) level = 128;
                sweep.distance = 256 - level;
                sweep.goal = 256;
            }
            const Raised running(sweeping_);
            const SweepEnd ended = runSweep(sweep);
            host_.flushEvents();
            if (ended == SweepEnd::Quit) host_.quitAfterSweep();
            return ended == SweepEnd::Cancelled || ended == SweepEnd::Quit;
        },
        false);
}

void Mixer::autoslamtoggle_click() {
    const Side target = prepareFade();
    (void)target;
    if (nothingToFade()) return;
    double& level = *host_.state().mixlevel;
    level = level > 128 ? 0 : 256;
    pan_click(true);
}

// ---- The automatic crossfade and the fade-and-cut ----

void Mixer::autocross_click() {
    if (sweeping_) return;
    catchAll("Mixer.autocross_click", [this] {
        const Side target = prepareFade();
        if (nothingToFade()) return;
        const double level = *host_.state().mixlevel;
        Sweep sweep;
        sweep.key = MixerKey::Two;
        sweep.left = target == Side::Left;
        if (sweep.left) {
            if (level <= 0) return;
            sweep.distance = level;
            sweep.goal = 0;
        } else {
            if (level >= 256) return;
            sweep.distance = 256 - level;
            sweep.goal = 256;
        }
        const Raised running(sweeping_);
        const SweepEnd ended = runSweep(sweep);
        host_.flushEvents();
        if (ended == SweepEnd::Quit) host_.quitAfterSweep();
    });
}

void Mixer::showFadeInIcon() {
    if (autofadecut_->pdf == QLatin1String("iFadeIn")) return;
    autofadecut_->pdf = QStringLiteral("iFadeIn");
    autofadecut_->update();
}

void Mixer::autofadecut_click() {
    if (sweeping_) return;
    catchAll("Mixer.autofadecut_click", [this] {
        const Side target = prepareFade();
        const bool left = target == Side::Left;
        double& level = *host_.state().mixlevel;
        // At the centre or on the next deck's side: the cut, whatever the icon shows.
        if ((left && level < 129) || (!left && level > 127)) {
            level = left ? 0 : 256;
            pan_click(true);
            showFadeInIcon();
            return;
        }
        if (nothingToFade()) return;
        Sweep sweep;
        sweep.key = MixerKey::Three;
        sweep.left = left;
        sweep.distance = left ? level : 128 - level;
        sweep.base = 128;
        sweep.goal = 128;
        const Raised running(sweeping_);
        const SweepEnd ended = runSweep(sweep);
        if (ended == SweepEnd::Reached) {
            autofadecut_->pdf = QStringLiteral("iSlam");  // the next use cuts
            autofadecut_->update();
        }
        host_.flushEvents();
        if (ended == SweepEnd::Quit) host_.quitAfterSweep();
    });
}

// ---- The nudges ----

void Mixer::autofadeLeft_click(int step) {
    catchAll("Mixer.autofadeLeft_click", [&] { nudge(step, true); });
}

void Mixer::autofadeRight_click(int step) {
    catchAll("Mixer.autofadeRight_click", [&] { nudge(step, false); });
}

// A step at once, then one every 2 ticks while the nudge's key is held.
void Mixer::nudge(int step, bool left) {
    double& level = *host_.state().mixlevel;
    const double end = left ? 0 : 256;
    if (left ? level <= 0 : level >= 256) {
        host_.flushEvents();
        return;
    }
    if (sweeping_) return;
    const MixState s = host_.state();
    if (!*s.discreteoutput) endPreview();
    if (nothingToFade()) return;
    const Raised running(sweeping_);
    const MixerKey key = left ? MixerKey::Q : MixerKey::W;
    for (;;) {
        const std::int64_t start = host_.ticks();
        level = left ? std::max(0.0, level - step) : std::min(256.0, level + step);
        pan_click(true);
        if (level == end) return;
        host_.mainloop();
        if (host_.doEventsQuit()) {
            host_.quitAfterSweep();
            return;
        }
        while (host_.ticks() < start + 2) host_.yieldToOthers();
        host_.yieldToOthers();
        if (!host_.keyDown(key)) return;
    }
}

// ---- The Advance command and its prompt ----

void Mixer::Advance_Click() {
    // During a sweep its key and clicks belong to the sweep: a press of A or a click on the
    // Advance button ends or cancels the running fade, and never starts a transition of its
    // own (the fade could not run, so nothing would hold the segue back).
    if (sweeping_) return;
    // Nothing could hear the next track: the whole command waits for the sound output, as a
    // Segue does, its fade swept only once it can be heard.
    QPointer<Mixer> self(this);
    if (host_.advanceWaitsForSound([self] {
            if (self) self->Advance_Click();
        }))
        return;
    bool& segueHeld = *host_.state().mainloopSegueInProgress;
    // The button and the main loop's segue come back however the command ends.
    struct Restore {
        bool& segue;
        ZuButtonMod::ZuButton* button;
        ~Restore() {
            button->setEnabled(true);
            segue = false;
        }
    };
    segueHeld = true;
    advance_->setEnabled(false);
    const Restore restore{segueHeld, advance_};
    // The next track is heard from the slam fade's start: its play is logged at that moment.
    const QDateTime heardAt = platform::currentDateTime();
    const bool cancelled = autoslamfade_click();
    // The output may have stood still while the fade swept: the transition then waits for it
    // (the next track heard once it takes sound), rather than being refused and lost.
    if (!cancelled && !host_.advanceWaitsForSound([self] {
            if (self) self->host_.nextsong(true, {});
        }))
        host_.nextsong(true, heardAt);
    host_.flushEvents();
}

void Mixer::AdvanceFlash_Action() { advance_->setValue(!advance_->value()); }
