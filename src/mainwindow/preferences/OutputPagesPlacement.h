#pragma once
// The main window's output pages (the Devices page's output controls, the Playback page's
// timing rows) placed in the preferences window's Devices and Playback pages, and loaded each
// time their page is shown.
class FormOutputs;

namespace prefs {

class PreferencesWindow;

void placeOutputPages(PreferencesWindow& window, FormOutputs& outputs);

}  // namespace prefs
