/*
 * Two decisions without state: one picks the preview's output from its inputs, the other sorts an
 * open's result by sign.
 */
#include "mainwindow/mixer/PreviewRouting.h"

namespace previewrouting {

Route previewRoute(const Inputs& in) {
    if (in.discrete)
        return {in.leftDeckIdle ? QStringLiteral("outPlay") : QStringLiteral("outCue"), false};
    Route route{in.optionHeld ? QStringLiteral("outPlay") : QStringLiteral("outCue"), false};
    // Set whichever role was chosen above; discrete outputs have returned already.
    route.splitMix = in.sameOutputAndChannel && in.playlistStarted;
    return route;
}

AfterOpen afterOpen(double openResult) {
    if (openResult > 0) return AfterOpen::Play;
    if (openResult < 0) return AfterOpen::StopAndReport;
    return AfterOpen::LeaveShown;
}

}  // namespace previewrouting
