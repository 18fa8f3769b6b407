#pragma once
// The microphone talk-over on the main window: the microphone button, the Playback menu's
// Mic On/Off, scripts and break triggers toggle it; the ramps step every three ticks on a
// timer, the window running on between them; the pass-through is the sound server's
// loopback from the microphone input to the output chosen in the preferences.
#include <QString>
#include <memory>

class form1;
class MicPassThrough;

namespace formtalkover {

// Made once with the window's other handlers; lives as a child of the window.
void attach(form1& window);
// The toggle (`form1.playthru_click`).
void playthru_click(form1& window);
// Whether the microphone is switched on (the button lit: it shows the microphone as the
// sound server has it, once the server has answered).
bool micOn(form1& window);
// The master volume the operator set, without the talk-over's ducking: what the quit keeps,
// since the microphone goes off with the program.
double masterVolumeWithoutTalkOver(form1& window);
// What each switch-on tells while "None" is chosen as the microphone's input.
QString noMicInputNotice();
// Tests give a pass-through of their own.
void setPassThrough(form1& window, std::unique_ptr<MicPassThrough> passThrough);

}  // namespace formtalkover
