/*
 * Pure arithmetic: the volume knob and stored levels become cue levels and a route, the position
 * knob a seek time.
 */
#include "mainwindow/preview/PreviewVolumeLaw.h"

#include <algorithm>
#include <cmath>

namespace previewvolume {

namespace {

int scaled(int level, int knob) {
    const double v = std::trunc(double(level) * knob / kUnity);
    return std::isfinite(v) ? int(std::max(0.0, v)) : 0;
}

}  // namespace

Result apply(const Inputs& in) {
    Result r;
    r.masterCueVolume = std::clamp(in.knob, 0, kTop);
    r.leftCue = scaled(in.leftStored, r.masterCueVolume);
    r.rightCue = scaled(in.rightStored, r.masterCueVolume);
    // Level 400 at knob 511 scales to 798 and is cut to 511.
    r.previewLevel = std::min(scaled(std::max(0, in.recordLevel), r.masterCueVolume), kTop);
    r.route = !in.shared           ? Route::Centre
              : in.playlistStarted ? Route::SplitLeft
                                   : Route::CentreOnlyShared;
    return r;
}

double seekTarget(int knobValue, int knobMaximum) {
    double target = std::clamp(knobValue, 0, std::max(0, knobMaximum)) / 100.0;
    // Knob values are hundredths: with maximum 1000, knob 1000 seeks to 9.8 s, but 990 to 9.9 s.
    if (target >= knobMaximum / 100.0) target = knobMaximum / 100.0 - 0.2;
    return std::max(0.0, target);
}

}  // namespace previewvolume
