#pragma once
// The main window's way into the preferences window: its settings button opens the window
// at the Playback page, and a second press while it is shown hides it.
class form1;

void connectPreferencesButton(form1& window);
