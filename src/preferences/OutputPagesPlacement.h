#pragma once
// The main window's output pages (the Devices page's output controls, the Playback page's
// timing rows) placed in the preferences window's Devices and Playback pages, and loaded each
// time their page is shown.
#include "platform/Seam.h"

class OutputDevicesPage;
class PlaybackTimingPage;

// Where the output pages come from: the main window makes them once it has loaded the
// settings and made its decks, and installs this while they live.
class OutputPagesSource {
  public:
    virtual ~OutputPagesSource() = default;
    // Null until made.
    virtual OutputDevicesPage* devicesPage() const = 0;
    virtual PlaybackTimingPage* playbackPage() const = 0;
};

// No main window: no output pages.
class OutputPagesSourceDefaults final : public OutputPagesSource {
  public:
    OutputDevicesPage* devicesPage() const override { return nullptr; }
    PlaybackTimingPage* playbackPage() const override { return nullptr; }
};
template <>
struct SeamDefault<OutputPagesSource> {
    using type = OutputPagesSourceDefaults;
};

namespace prefs {

class PreferencesWindow;

void placeOutputPages(PreferencesWindow& window, OutputDevicesPage* devices,
                      PlaybackTimingPage* playback);

}  // namespace prefs
