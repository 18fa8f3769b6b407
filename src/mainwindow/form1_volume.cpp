// The master volume knob: its value is the master volume of the two playlist decks; every
// change recomputes both decks' full level from their set level and automatic gain, and the
// mixer applies them through the crossfader.
#include "controls/ZuKnob.h"
#include "core/CatchAll.h"
#include "core/OutputLevel.h"
#include "decks/Controler.h"
#include "mainwindow/form1.h"
#include "mainwindow/mixer/CrossfaderLaw.h"
#include "mainwindow/mixer/Mixer.h"

void form1::volControl_ValueChanged() {
    catchAll("form1.volControl.ValueChanged", [this] {
        if (!volControl_) return;
        mastervol = volControl_->value();
        const Controler* decks[] = {ControllerLeft, ControllerRight};
        for (std::size_t side = 0; side < 2; ++side) {
            const std::int64_t n = decks[side] ? decks[side]->Channel : 0;
            if (n < 1 || n > 4) continue;  // a deck without a player is left alone
            const auto i = std::size_t(n);
            outvol[i] =
                outputlevel::effective(outvolset[i], autoGainLev[side], masterLimit, mastervol);
        }
        if (mixerWin) mixerWin->pan_click(false);
    });
}
