#pragma once
// The main window's side of the break triggers: the transport arms the break trigger window
// when a break row with a trigger code comes on air and ends it when the break is left; the
// fail-safe timer ends a break that waited too long; a joystick button can end the break.
// (The event engine's "Port Trigger" checks reach the listener through Form1Events.)
#include "platform/triggers/NetworkTriggerInputs.h"

class form1;
class PlaylistQueue;

namespace triggers {

// Once the main window's controls exist: the fail-safe timer's action and the joystick.
void openBreakTriggers(form1& window);
// Before the window goes away: the listener and the joystick stop.
void closeBreakTriggers();

// The break row at the queue's cue position has come on air.
void beginTriggerBreak(form1& window, PlaylistQueue& queue);
// The break row at the cue position is being left.
void leaveTriggerBreak(form1& window, PlaylistQueue& queue);
// The fail-safe fired: the timeout goes to the play log and the report window, then segue.
void failSafeTimeout(form1& window);

// Where the network inputs listen and whom they hear, from the settings: the listen address
// (setting 3420, default 127.0.0.1) and the allowed senders (setting 3421, addresses
// separated by commas or blanks; default the loopback only).
NetworkTriggerConfig networkConfigFromSettings();

}  // namespace triggers
