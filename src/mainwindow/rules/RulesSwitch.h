#pragma once
// The switch of the playlist rules, the one place their on/off state lives. Every way of
// switching them (the Rules button, the Playlist menu, scripts, web commands, scheduled
// events) only sets it; a change then shows the state on the button and the menu, notes it
// in the play log (not while the window is still starting up), stores it (setting 3225) and,
// when switched on, runs a rules check at once. Switching off leaves the warnings shown.
#include <QString>

namespace rules {

class RulesSwitchPorts {
  public:
    virtual ~RulesSwitchPorts() = default;
    virtual void setButtonValue(bool on) = 0;
    virtual void setMenuChecked(bool on) = 0;
    virtual void writeLogLine(const QString& line) = 0;
    virtual void runCheck() = 0;
    virtual void storeRulesEnabled(const QString& value) = 0;
    virtual bool startingUp() const = 0;
};

class RulesSwitch {
  public:
    bool RulesEnabled() const { return on_; }
    // Sets the state; the change handler runs only when it changes.
    void setRulesEnabled(bool on, RulesSwitchPorts& ports);

  private:
    void RulesEnabled_Action(RulesSwitchPorts& ports);
    bool on_ = false;
};

}  // namespace rules
