#pragma once
// The main window as the application's menu commands and its enabling reach it, through
// `Seam<MenuMainWindow>`: the main window installs itself when it opens. Until then
// MenuMainWindowDefaults has a stopped, empty playlist and does nothing.
#include <QWidget>

#include "platform/Seam.h"

class MenuMainWindow {
  public:
    virtual ~MenuMainWindow() = default;

    // The window itself (its full-screen state), or null.
    virtual QWidget* window() = 0;
    // True while the playlist runs.
    virtual bool playlistStarted() = 0;
    // Rows of the playlist pane's list from the cue position to the end.
    virtual int playlistCueCount() = 0;
    // Stops a running playlist, starts a stopped one that has rows queued.
    virtual void playstart_click() = 0;
    // The Segue button's path, with its half-second repeat guard.
    virtual void segway_clicked() = 0;
    // Flips automatic segue (button, state, check mark, setting, lamps).
    virtual void autoseg_click() = 0;
    // Appends five random tracks of the left pane's list to the playlist.
    virtual void addrnd() = 0;
    // Pauses or resumes the deck on air (short ramp).
    virtual void PlayPauseBreak() = 0;
    // While the playlist runs: the deck on air 5 s back or on, or to 15 s before its segue.
    virtual void rewind_click() = 0;
    virtual void fastforward_click() = 0;
    virtual void playcurend_click() = 0;
    // Shows or hides the decks panel with the mixer.
    virtual void mixer_click() = 0;
    // Enters (true) or leaves (false) the window's full-screen mode.
    virtual void FullScreenMode(bool enter) = 0;
    // One pass of the playback main loop (long commands keep playback going).
    virtual void mainloop() = 0;
};

// No main window: no window, a stopped and empty playlist, and commands that do nothing.
class MenuMainWindowDefaults : public MenuMainWindow {
  public:
    QWidget* window() override { return nullptr; }
    bool playlistStarted() override { return false; }
    int playlistCueCount() override { return 0; }
    void playstart_click() override {}
    void segway_clicked() override {}
    void autoseg_click() override {}
    void addrnd() override {}
    void PlayPauseBreak() override {}
    void rewind_click() override {}
    void fastforward_click() override {}
    void playcurend_click() override {}
    void mixer_click() override {}
    void FullScreenMode(bool) override {}
    void mainloop() override {}
};
template <>
struct SeamDefault<MenuMainWindow> {
    using type = MenuMainWindowDefaults;
};

// The Events and Rules check boxes of the preferences window, where those two automations
// keep their on/off state; setting a value runs the box's change handler, which switches the
// automation. Reached through `Seam<AutomationSwitches>`; AutomationSwitchesDefaults is off
// and stays so.
class AutomationSwitches {
  public:
    virtual ~AutomationSwitches() = default;
    virtual bool EventsEnable() = 0;
    virtual void setEventsEnable(bool on) = 0;
    virtual bool RulesEnabled() = 0;
    virtual void setRulesEnabled(bool on) = 0;
    // Automatic mode as scripts ask for it: a given mode, switched only when it differs.
    virtual bool AutoSegIsOn() = 0;
    virtual void setAutoSeg(bool on) = 0;
};

class AutomationSwitchesDefaults : public AutomationSwitches {
  public:
    bool EventsEnable() override { return false; }
    void setEventsEnable(bool) override {}
    bool RulesEnabled() override { return false; }
    void setRulesEnabled(bool) override {}
    bool AutoSegIsOn() override { return false; }
    void setAutoSeg(bool) override {}
};
template <>
struct SeamDefault<AutomationSwitches> {
    using type = AutomationSwitchesDefaults;
};
