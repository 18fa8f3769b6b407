#pragma once
// Speaks a text through the desktop's speech service (Qt TextToSpeech, speech-dispatcher
// with espeak-ng on Debian), cutting off whatever it is still saying.
//
// The service is reached on a thread of its own, and the caller never waits for it: the
// engine is made there at the first text (making it talks to speech-dispatcher, which may be
// slow to start or stalled, with no time limit), and every text is spoken from there. A text
// given before the engine is ready is spoken once it is; a newer text given meanwhile takes
// its place, as it would have cut it off. Without a speech engine (none installed, or it
// failed) the text goes nowhere, `unspoken` is called on the main thread and the program
// goes on. Tests may replace the speaking. Call from the main thread.
#include <QString>
#include <functional>

namespace platform {

void speakInterrupting(const QString& text, std::function<void()> unspoken = {});

// Replaces the speaking (nullptr restores the desktop's): it is called at once with each
// text and answers whether it spoke (false calls `unspoken` at once). For tests.
void setSpeakerForTesting(std::function<bool(const QString&)> speaker);

}  // namespace platform
