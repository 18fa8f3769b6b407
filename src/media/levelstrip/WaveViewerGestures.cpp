/*
 * Brackets scroll steps between ScrollWheelStart and ScrollWheelEnd on the strip;
 * gestureInProgress gates both the forwarding of steps and the end call, so a repeated end does
 * nothing.
 */
#include "media/levelstrip/WaveViewerGestures.h"

#include "core/CatchAll.h"
#include "media/levelstrip/WaveViewer.h"

WaveViewerGestures::WaveViewerGestures(WaveViewer& strip) : strip_(strip) {
    quiet_.setSingleShot(true);
    quiet_.setInterval(kQuietMs);
    QObject::connect(&quiet_, &QTimer::timeout, &strip,
                     [this] { catchAll("WaveViewer.gestureEnd", [this] { endGesture(); }); });
}

bool WaveViewerGestures::beginGesture() {
    strip_.ScrollWheelStart();
    gestureInProgress = true;
    return false;
}

bool WaveViewerGestures::endGesture() {
    if (gestureInProgress) {
        strip_.ScrollWheelEnd();
        gestureInProgress = false;
    }
    return false;
}

bool WaveViewerGestures::scrollWheel(double deltaY) {
    if (gestureInProgress) strip_.Scrub(deltaY * kMsPerUnit);
    return true;
}

void WaveViewerGestures::phaselessStep(double deltaY) {
    if (!gestureInProgress) beginGesture();
    scrollWheel(deltaY);
    // Starting a running timer restarts it, so steps at 0, 100 and 200 ms form one gesture that
    // ends at about 350 ms.
    quiet_.start();
}
