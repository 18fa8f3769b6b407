// The rules and automatic mode of the main window: the buttons, the rules timer and the
// switches, handed to FormRules.
#include "app/menus/Menu.h"
#include "controls/Timer.h"
#include "controls/ZuButton.h"
#include "mainwindow/events/Form1Events.h"
#include "mainwindow/form1.h"
#include "mainwindow/rules/FormRules.h"

void form1::rules_Open() {
    rules_ = std::make_shared<FormRules>(*this);
    if (autoseg())
        connect(autoseg(), &ZuButtonMod::ZuButton::MouseUp, this, [this] { autoseg_click(); });
    if (rulesToggle())
        connect(rulesToggle(), &ZuButtonMod::ZuButton::MouseUp, this,
                [this] { rulesToggle_MouseUp(); });
    if (RulesCheck()) connect(RulesCheck(), &Timer::Action, this, [this] { RulesCheck_Action(); });
}

void form1::restoreAutomationSwitches() {
    if (!rules_) return;
    if (Menu::exists()) Menu::instance().setChecked(QStringLiteral("PlaylistAutoseg"), AutoSegIsOn);
    // Events: the guard starts from the stored switch; "At Startup" rows are due.
    eventEngine().scheduler().startUp(startup.eventsEnabled);
    rules_->setEventsEnable(startup.eventsEnabled);
    // A stored value other than "1" or "0" leaves the switch as it was made.
    if (startup.rulesEnabled) rules_->setRulesEnabled(*startup.rulesEnabled);
}

// Before the controls are made there is nothing to switch.
void form1::autoseg_click() {
    if (rules_) rules_->autoseg_click();
}
void form1::rulesToggle_MouseUp() {
    if (rules_) rules_->rulesToggle_MouseUp();
}
void form1::RulesCheck_Action() {
    if (rules_) rules_->RulesCheck_Action();
}
void form1::RulesRunCheck() {
    if (rules_) rules_->RulesRunCheck();
}
