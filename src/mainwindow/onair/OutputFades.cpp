#include "mainwindow/onair/OutputFades.h"

#include <algorithm>
#include <cmath>

#include "mainwindow/onair/MainLoopMath.h"

namespace onair {
namespace {

double fullLevel(const FadeState& s, int i) {
    return masterScaled(s.outvolset[i], s.masterLimit, s.mastervol);
}

double ducked(const FadeState& s, double level) { return level * (256 - s.micatten) / 256.0; }

// The fade-out is over: the deck on air pauses at its cue point; any other output is
// unloaded and left at full level for the next track it plays.
void endFadeOut(FadeState& s, FadeOutputs& out, int i, int pan) {
    s.fadenow[i] = 0;
    if (out.currentDeckChannel() == i) {
        out.cueCurrentDeck();
        out.changeVolume(pan, s.mlvol, i);
        return;
    }
    out.clearPlayer(i);
    s.mlvol = 255;
    out.changeVolume(pan, 255, i);
}

void fadeOut(FadeState& s, FadeOutputs& out, int i, std::int64_t now, int pan) {
    if (s.fademark[i] < 0) s.fademark[i] = truncToInt(double(now) + s.segspeed);
    const double step = checkedDivide(s.outvol[i], s.segspeed);
    s.mlvol = truncToInt(double(s.fademark[i] - now) * step);
    if (s.mlvol > 0) {
        out.changeVolume(pan, s.mlvol, i);
        return;
    }
    endFadeOut(s, out, i, pan);
}

// The hold's level follows a square-root curve, so a ducked track stays audible.
void holdThenFadeIn(FadeState& s, FadeOutputs& out, int i, std::int64_t now, int pan) {
    const double v = ducked(s, fullLevel(s, i));
    s.outvol[i] = truncToInt(255.0 * std::sqrt(std::max(0.0, v) / 255.0));
    s.mlvol = s.outvol[i];
    out.changeVolume(pan, s.mlvol, i);
    if (s.fadeinmark[i] - now > 0) return;
    s.outvol[i] = truncToInt(fullLevel(s, i));
    s.fadenow[i] = 2;
    s.fadeInDuration[i] = 60;
    // Rise at the rate of a one-second fade from silence, starting from the held level; with
    // a full level of 0 there is nothing to rise to and the fade-in ends on its next step.
    const double done = checkedDivide(60.0 * s.mlvol, s.outvol[i], 60.0);
    s.fadeinmark[i] = truncToInt(double(now) + 60.0 - done);
}

void holdThenFadeOut(FadeState& s, FadeOutputs& out, int i, std::int64_t now, int pan) {
    s.outvol[i] = truncToInt(ducked(s, fullLevel(s, i)));
    s.mlvol = s.outvol[i];
    out.changeVolume(pan, s.mlvol, i);
    if (s.fademark[i] - now > 0) return;
    s.AutoGainMode = false;
    s.outvol[i] = truncToInt(fullLevel(s, i));
    s.fadenow[i] = 1;
    // Continue from the held level at the point of a full-length ramp that has this level.
    const double remaining = checkedDivide(double(s.segspeed) * s.mlvol, s.outvol[i]);
    s.fademark[i] = truncToInt(double(now) + remaining);
}

void fadeIn(FadeState& s, FadeOutputs& out, int i, std::int64_t now, int pan) {
    if (s.fadeInDuration[i] <= 0) {
        s.fadenow[i] = 0;
        s.mlvol = s.outvol[i];
        out.changeVolume(pan, s.mlvol, i);
        return;
    }
    const double step = checkedDivide(s.outvol[i], s.fadeInDuration[i]);
    s.mlvol = s.outvol[i] - truncToInt(double(s.fadeinmark[i] - now) * step);
    // Past its mark the fade is over, also at a full level of 0 where the level cannot rise.
    if (s.outvol[i] < s.mlvol || s.fadeinmark[i] < now) {
        s.fadenow[i] = 0;
        s.mlvol = s.outvol[i];
    }
    out.changeVolume(pan, s.mlvol, i);
}

}  // namespace

void stepOutputFades(FadeState& state, FadeOutputs& outputs, std::int64_t now, int pan) {
    for (int i = 1; i <= 4; ++i) {
        switch (state.fadenow[i]) {
            case 1:
                if (state.segspeed <= 0) {  // no fade length: silent at once
                    state.mlvol = 0;
                    endFadeOut(state, outputs, i, pan);
                } else {
                    fadeOut(state, outputs, i, now, pan);
                }
                break;
            case 3:
                holdThenFadeIn(state, outputs, i, now, pan);
                break;
            case 4:
                holdThenFadeOut(state, outputs, i, now, pan);
                break;
            default:
                if (state.fadenow[i] > 0) fadeIn(state, outputs, i, now, pan);
                break;
        }
    }
}

}  // namespace onair
