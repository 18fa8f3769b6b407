#pragma once
// Volume Up and Volume Down on the main window's master knob (the Playback menu's items):
// the glide's steps come from a timer of two ticks, so the window and playback run on
// between them.
class form1;

namespace formvolumesteps {

// Made once with the window's menu handlers; lives as a child of the window.
void attach(form1& window);

}  // namespace formvolumesteps
