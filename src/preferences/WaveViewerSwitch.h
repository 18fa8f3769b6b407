#pragma once
// The preference "Show Wave Viewer" as the main window follows it: the mixer's two level
// strips are shown and updated by the main loop while it is on, hidden and left as they are
// while it is off. Installed by the main window while its mixer lives; the default does
// nothing.
#include "platform/Seam.h"

class WaveViewerSwitch {
  public:
    virtual ~WaveViewerSwitch() = default;
    virtual void showWaveViewers(bool on) = 0;
};

class WaveViewerSwitchDefaults final : public WaveViewerSwitch {
  public:
    void showWaveViewers(bool) override {}
};
template <>
struct SeamDefault<WaveViewerSwitch> {
    using type = WaveViewerSwitchDefaults;
};
