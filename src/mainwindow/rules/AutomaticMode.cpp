/*
 * Takes the new state from the button and sets the flag before asking about the automatic trim,
 * whose answer depends on it, and before redrawing the decks.
 */
#include "mainwindow/rules/AutomaticMode.h"

namespace rules::automaticmode {

void autoseg_click(AutomaticModePorts& ports) {
    const bool on = !ports.buttonValue();
    ports.setButtonValue(on);
    ports.setMenuChecked(on);
    ports.setAutoSegIsOn(on);
    for (const char* hex : on ? kLightsOn : kLightsOff) ports.sendDac3(QString::fromLatin1(hex));
    ports.storeAutoSegueOff(on ? QStringLiteral("0") : QStringLiteral("1"));
    ports.setDefsegVisible(ports.autoTrimActive());
    ports.redrawDecks();
}

}  // namespace rules::automaticmode
