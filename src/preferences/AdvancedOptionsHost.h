#pragma once
// What the Advanced page's options change in the main window at once: its confirmation and
// pause-effect flags, its level meters, wave views and album artwork (shown or hidden, the
// window laid out again), whether
// the chosen interface buttons are hidden, and the network settings window it owns.
// Installed by the main window while it lives; the defaults change nothing.
#include "platform/Seam.h"

class QWidget;

class AdvancedOptionsHost {
  public:
    virtual ~AdvancedOptionsHost() = default;
    // True: destructive commands run without asking "are you sure".
    virtual void setNoDialogs(bool on) = 0;
    // True: a pause stops at once, without the slowing record.
    virtual void setNoBreakEffect(bool on) = 0;
    // The level meters shown or hidden and the window laid out for it.
    virtual void setDisplayVU(bool on) = 0;
    // The mixer panel's two wave views shown or hidden, the window laid out for it.
    virtual void setDisplayWaveView(bool on) = 0;
    // The next track's artwork follows the switch; the playing track's too while the mixer
    // panel is shown (without it the artwork always shows); the window laid out for it.
    virtual void setShowAlbumArt(bool on) = 0;
    // The buttons unticked in the button visibility dialog hidden (true) or all shown.
    virtual void setHideInterfaceButtons(bool on) = 0;
    // The network settings window, modal over the parent.
    virtual void showNetworkSettings(QWidget* parent) = 0;
};

class AdvancedOptionsHostDefaults final : public AdvancedOptionsHost {
  public:
    void setNoDialogs(bool) override {}
    void setNoBreakEffect(bool) override {}
    void setDisplayVU(bool) override {}
    void setDisplayWaveView(bool) override {}
    void setShowAlbumArt(bool) override {}
    void setHideInterfaceButtons(bool) override {}
    void showNetworkSettings(QWidget*) override {}
};

template <>
struct SeamDefault<AdvancedOptionsHost> {
    using type = AdvancedOptionsHostDefaults;
};
