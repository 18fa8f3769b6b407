#pragma once
// The trackpad's way into a level strip: between a gesture's begin and end the vertical
// scroll moves the strip's scrub target, 8 milliseconds per unit of scroll; scrolls outside a
// gesture are swallowed. A touchpad scroll without gesture phases (most X11 drivers) makes
// its own gesture: it begins with its first step and ends once no step came for kQuietMs.
#include <QTimer>

class WaveViewer;

class WaveViewerGestures {
  public:
    static constexpr int kQuietMs = 150;
    static constexpr double kMsPerUnit = 8;

    explicit WaveViewerGestures(WaveViewer& strip);

    // The three events of the gesture view; each answers whether it handled the event.
    bool beginGesture();
    bool endGesture();
    bool scrollWheel(double deltaY);
    // A touchpad step without phases: a gesture of its own around it.
    void phaselessStep(double deltaY);

    bool gestureInProgress = false;

  private:
    WaveViewer& strip_;
    QTimer quiet_;
};
