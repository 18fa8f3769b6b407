#pragma once
// The main window as the application's menu commands and its enabling reach it, through
// `Seam<MenuMainWindow>`: the main window installs itself when it opens. Until then the
// default has a stopped, empty playlist and does nothing.
#include <QWidget>

class MenuMainWindow {
  public:
    virtual ~MenuMainWindow() = default;

    // The window itself (its full-screen state), or null.
    virtual QWidget* window() { return nullptr; }
    // True while the playlist runs.
    virtual bool playlistStarted() { return false; }
    // Rows of the playlist pane's list from the cue position to the end.
    virtual int playlistCueCount() { return 0; }
    // Stops a running playlist, starts a stopped one that has rows queued.
    virtual void playstart_click() {}
    // The Segue button's path, with its half-second repeat guard.
    virtual void segway_clicked() {}
    // Flips automatic segue (button, state, check mark, setting, lamps).
    virtual void autoseg_click() {}
    // Appends five random tracks of the left pane's list to the playlist.
    virtual void addrnd() {}
    // The Events command: where the operator makes a new event.
    virtual void showEvents() {}
};

// The Events and Rules check boxes of the preferences window, where those two automations
// keep their on/off state; setting a value runs the box's change handler, which switches the
// automation. Reached through `Seam<AutomationSwitches>`; the default is off and stays so.
class AutomationSwitches {
  public:
    virtual ~AutomationSwitches() = default;
    virtual bool EventsEnable() { return false; }
    virtual void setEventsEnable(bool) {}
    virtual bool RulesEnabled() { return false; }
    virtual void setRulesEnabled(bool) {}
    // Automatic mode as scripts ask for it: a given mode, switched only when it differs.
    virtual bool AutoSegIsOn() { return false; }
    virtual void setAutoSeg(bool) {}
};
