#pragma once
// What the preferences window shows of the two automation switches that live in the main
// window (AutomationSwitches): told of every change, whoever made it, so that the Events and
// Rules pages follow. Reached through `Seam<PreferencesSwitchesView>`, installed by the
// preferences window while it lives; PreferencesSwitchesViewDefaults ignores it.
#include "platform/Seam.h"

class PreferencesSwitchesView {
  public:
    virtual ~PreferencesSwitchesView() = default;
    virtual void eventsEnableChanged(bool on) = 0;
    virtual void rulesEnabledChanged(bool on) = 0;
};

class PreferencesSwitchesViewDefaults final : public PreferencesSwitchesView {
  public:
    void eventsEnableChanged(bool) override {}
    void rulesEnabledChanged(bool) override {}
};
template <>
struct SeamDefault<PreferencesSwitchesView> {
    using type = PreferencesSwitchesViewDefaults;
};
