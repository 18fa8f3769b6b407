#pragma once
// The functions a mapped MIDI control runs on the main window, its decks and its mixer.
#include <memory>

class MidiFunctionTarget;
class MidiRuntime;
class form1;

// Made for the program's MIDI runtime by the window's start-up.
std::unique_ptr<MidiFunctionTarget> makeFormMidiFunctions(form1& window, MidiRuntime& runtime);
