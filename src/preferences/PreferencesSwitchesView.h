#pragma once
// What the preferences window shows of the two automation switches that live in the main
// window (AutomationSwitches): told of every change, whoever made it, so that the Events and
// Rules pages follow. Reached through `Seam<PreferencesSwitchesView>`; the default ignores it.
class PreferencesSwitchesView {
  public:
    virtual ~PreferencesSwitchesView() = default;
    virtual void eventsEnableChanged(bool) {}
    virtual void rulesEnabledChanged(bool) {}
};
