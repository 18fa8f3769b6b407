#pragma once
// Speaks a text through the desktop's speech service (Qt TextToSpeech, speech-dispatcher
// with espeak-ng on Debian), cutting off whatever it is still saying. Without a speech engine
// the text goes nowhere and the program goes on. The engine is made on the first text.
// Tests may replace the speaking. Main thread.
#include <QString>
#include <functional>

namespace platform {

void speakInterrupting(const QString& text);

// Replaces the speaking (nullptr restores the desktop's). For tests.
void setSpeakerForTesting(std::function<void(const QString&)> speaker);

}  // namespace platform
