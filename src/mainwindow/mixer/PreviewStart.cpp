/*
 * Runs a preview's start as a fixed sequence of calls on the steps interface, taking its decisions
 * from previewrouting and holding no state of its own.
 */
#include "mainwindow/mixer/PreviewStart.h"

#include <cmath>

std::int64_t previewLevel(int volumeLevel, int masterCueVolume) {
    // The fraction is dropped, not rounded: level 255 at volume 128 gives 32640 / 256 = 127.5, so
    // 127.
    return std::int64_t(std::trunc(double(volumeLevel * masterCueVolume) / 256));
}

double startPreview(PreviewSteps& steps, const PreviewTrack& track,
                    const previewrouting::Inputs& routing, int masterCueVolume) {
    const double length = steps.openRecord(track.record);
    switch (previewrouting::afterOpen(length)) {
        case previewrouting::AfterOpen::StopAndReport:
            steps.stopPreview();
            steps.reportOpenFailure(track.record, length);
            return 0;
        case previewrouting::AfterOpen::LeaveShown:
            return 0;
        case previewrouting::AfterOpen::Play:
            break;
    }

    const previewrouting::Route route = previewrouting::previewRoute(routing);
    steps.setOutput(route.role);
    const std::int64_t level = previewLevel(track.volumeLevel, masterCueVolume);
    steps.changeVolume(0, level);
    if (route.splitMix) {
        steps.enterSplitMix();
        steps.changeVolume(-128, level);  // the preview on the cue side of the shared output
    }
    // Percent offset to rate: 0 gives 1.0, and -8 gives 92 / 100 = 0.92.
    steps.cueAndPlay(track.cueInSeconds, (track.pitchOffsetPercent + 100) / 100);
    return length;
}
