#pragma once
// The MIDI mapping window as the windows below the main window open it (the preferences
// window's MIDI button): shown modally, placed over the main window the first time.
// Installed by the program's main; MidiSettingsWindowDefaults opens nothing.
#include "platform/Seam.h"

class MidiSettingsWindow {
  public:
    virtual ~MidiSettingsWindow() = default;
    // Returns when the window is left (OK or its close box).
    virtual void showDialog() = 0;
};

class MidiSettingsWindowDefaults final : public MidiSettingsWindow {
  public:
    void showDialog() override {}
};
template <>
struct SeamDefault<MidiSettingsWindow> {
    using type = MidiSettingsWindowDefaults;
};
