#pragma once
// Speaks a text through the desktop's speech service (Qt TextToSpeech, speech-dispatcher
// with espeak-ng on Debian), cutting off whatever it is still saying. Without a speech engine
// the text goes nowhere, the caller is told, and the program goes on. The engine is made on the
// first text. Tests may replace the speaking. Main thread.
#include <QString>
#include <functional>

namespace platform {

// False when there is no speech engine to speak it (none installed, or it failed).
bool speakInterrupting(const QString& text);

// Replaces the speaking (nullptr restores the desktop's); it answers whether it spoke. For
// tests.
void setSpeakerForTesting(std::function<bool(const QString&)> speaker);

}  // namespace platform
