#pragma once
// The rules and automatic mode in the main window: the rules check after each cue over the
// playlist pane's list and the library, the Rules and Auto buttons, and the switches as the
// menus, scripts, controllers and the event engine reach them (installed as the
// AutomationSwitches seam while this object lives). Every way into automatic mode ends in
// autoseg_click.
//
// The rules compare against the run's play log (PlayLog). A playlist queued to follow is
// loaded through the program's playlist loads, and automatic mode lights the DAC-3
// controller's lamps when one is connected.
#include <memory>
#include <optional>

#include "app/menus/MenuMainWindow.h"
#include "mainwindow/rules/RulesPlayLog.h"
#include "mainwindow/rules/RulesSwitch.h"

class form1;

class FormRules final : public AutomationSwitches {
  public:
    explicit FormRules(form1& window);
    ~FormRules() override;
    FormRules(const FormRules&) = delete;
    FormRules& operator=(const FormRules&) = delete;

    // The check boxes of the two automations; setting one runs its change handler.
    bool EventsEnable() override { return eventsOn_; }
    void setEventsEnable(bool on) override;
    bool RulesEnabled() override { return rules_.RulesEnabled(); }
    void setRulesEnabled(bool on) override;
    bool AutoSegIsOn() override;
    void setAutoSeg(bool on) override;

    // A controller's Auto key: a press (a value above 0) switches, a release does nothing.
    void autoSegToggleFromController(int value);
    // The event engine has started the playlist: it plays in automatic mode.
    void afterEventsStartedPlaylist();

    // The rules timer fired: a pass, unless the rules are off or a pass runs.
    void RulesCheck_Action();
    void RulesRunCheck();
    void autoseg_click();
    void rulesToggle_MouseUp();

    rules::RulesPlayLog& playLog() { return *log_; }
    void setPlayLog(std::unique_ptr<rules::RulesPlayLog> log) { log_ = std::move(log); }

  private:
    form1& w_;
    rules::RulesSwitch rules_;
    bool eventsOn_ = false;
    // The first pass of the run reads today's log file; later ones never do.
    bool reloadedTodaysLogAtStartup_ = false;
    std::unique_ptr<rules::RulesPlayLog> log_;
};
