#pragma once
// What the probes that work the deck on air through its own controls share: a press of a
// control by xdotool's pointer, the deck on air and its player as the program has them (read
// on the main thread), the queued files put on air by the Play button (the mixer shown) and
// by Advance, and the automatic gain let settle.
// On the steps' thread of probeprogram::runStepsBeside.
#include <QPoint>
#include <QStringList>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "controls/ZuButton.h"
#include "decks/Controler.h"
#include "mainwindow/form1.h"
#include "mainwindow/mixer/Mixer.h"
#include "playback/MyPlayer.h"
#include "xvfb/ControlInPlace.h"
#include "xvfb/ProbeSteps.h"
#include "xvfb/XDriver.h"

namespace onairsteps {

using probesteps::onMain;
using probesteps::onScreen;

inline QPoint centreOf(const QWidget* control) {
    return onScreen(control, onMain([&] { return control->rect().center(); }));
}
inline QStringList moveTo(QPoint at) {
    // Without --sync, which waits for a move that never comes when the pointer is there.
    return {"mousemove", QString::number(at.x()), QString::number(at.y())};
}

// A click of the left button in the middle of the control.
inline void press(const QWidget* control) {
    xdriver::xdotool(moveTo(centreOf(control)) << "sleep"
                                               << "0.15"
                                               << "click"
                                               << "1");
}

inline Controler* deck(form1& w) {
    return onMain([&] { return w.DeckCurrent; });
}
inline double position(form1& w) {
    return onMain([&] { return w.DeckCurrent->player()->GetPosition(); });
}
inline bool playing(form1& w) {
    return onMain([&] { return w.DeckCurrent->player()->isPlaying(); });
}
// The record of the deck on air while it plays; 0 while none plays.
inline std::int64_t onAir(form1& w) {
    return onMain([&] { return w.DeckCurrent->playing ? w.DeckCurrent->dbRecord() : 0; });
}

// The Play button pressed: `record` (the first queued) on air and more than two seconds in.
inline bool playFirst(form1& w, std::int64_t record) {
    press(onMain([&] { return w.play(); }));
    return xdriver::waitFor([&] { return onAir(w) == record && playing(w) && position(w) > 2; },
                            30000);
}

// Advance pressed: `record` on air, the fades over and some way in.
inline bool advanceTo(form1& w, std::int64_t record) {
    press(onMain([&] { return w.Segway(); }));
    return xdriver::waitFor(
        [&] {
            return onAir(w) == record && playing(w) && position(w) > 1.5 && onMain([&] {
                       return std::all_of(w.fadenow.begin(), w.fadenow.end(),
                                          [](int f) { return f == 0; });
                   });
        },
        30000);
}

// The mixer shown by its button, the playlist's first track played with the next one cued
// on the idle deck, by the Play button pressed with the main window in front: true once the
// deck on air plays.
inline bool showTheMixerAndPlay(form1& w) {
    if (!onMain([&] { return w.mixerButt()->value(); }))
        press(onMain([&] { return w.mixerButt(); }));
    xdriver::waitFor(
        [&] {
            return onMain([&] {
                return w.mixerWin && w.mixerWin->isVisible() && probesteps::inPlace(w.play()) &&
                       w.DeckNext && w.DeckNext->Length() > 1 && !w.cueNextIsDirty();
            });
        },
        20000, 200);
    xdriver::xdotool(
        {"windowactivate", "--sync", QString::number(onMain([&] { return w.winId(); }))});
    press(onMain([&] { return w.play(); }));
    return xdriver::waitFor(
        [&] {
            return onMain([&] {
                return w.DeckCurrent && w.DeckCurrent->playing && w.DeckCurrent->player() &&
                       w.DeckCurrent->player()->isPlaying();
            });
        },
        20000, 200);
}

// The automatic gain of the deck on air.
inline double gain(form1& w) {
    return onMain([&] { return w.autoGainLev[w.DeckCurrent == w.ControllerLeft ? 0 : 1]; });
}

// The automatic gain of the deck on air let settle: it counts as settled once it has held
// for two seconds running (and, with `leftItsStart`, left its start of 1: on a busy machine
// it may stand there a while first), or after a minute. The gain it settled on.
inline double settleTheGain(form1& w, bool leftItsStart) {
    double last = gain(w);
    int held = 0;
    for (int i = 0; i < 60 && held < 2; ++i) {
        xdriver::pause(1000);
        const double now = gain(w);
        const bool still = std::abs(now - last) < 0.002;
        held = still && (!leftItsStart || std::abs(now - 1.0) > 0.001) ? held + 1 : 0;
        last = now;
    }
    return last;
}

}  // namespace onairsteps
