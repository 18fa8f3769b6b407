#pragma once
// What the probes that work the deck on air through its own controls share: a press of a
// control by xdotool's pointer, the deck on air and its player as the program has them (read
// on the main thread), and the queued files put on air by the Play button and by Advance.
// On the steps' thread of probeprogram::runStepsBeside.
#include <QPoint>
#include <QStringList>
#include <QWidget>
#include <algorithm>
#include <cstdint>

#include "controls/ZuButton.h"
#include "decks/Controler.h"
#include "mainwindow/form1.h"
#include "playback/MyPlayer.h"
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

}  // namespace onairsteps
