/*
 * Acts on real changes of the rules switch and brings button, menu, log and stored setting into
 * line.
 */
#include "mainwindow/rules/RulesSwitch.h"

#include "core/CatchAll.h"
#include "core/TR.h"

namespace rules {

void RulesSwitch::setRulesEnabled(bool on, RulesSwitchPorts& ports) {
    if (on == on_) return;
    // Set before the action runs, because the action reads `on_` and gets no argument for it.
    on_ = on;
    catchAll("zaRorur.RulesEnabled.Action", [&] { RulesEnabled_Action(ports); });
}

void RulesSwitch::RulesEnabled_Action(RulesSwitchPorts& ports) {
    ports.setButtonValue(on_);
    ports.setMenuChecked(on_);
    if (!ports.startingUp())
        ports.writeLogLine(TR::TRRules() + u' ' + (on_ ? TR::TRTurnedOn() : TR::TRTurnedOff()));
    if (on_) ports.runCheck();
    ports.storeRulesEnabled(on_ ? QStringLiteral("1") : QStringLiteral("0"));
}

}  // namespace rules
