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
#include <memory>

class QTextToSpeech;

namespace platform {

void speakInterrupting(const QString& text, std::function<void()> unspoken = {});

// The program's end: the text still waiting is dropped and the engine and its thread end,
// waited for at most `ms` ms; false when a stalled speech service still holds the thread. Left
// running, the engine went on into the process's exit, where the statics and the plugin it
// calls back into are destroyed. A text given afterwards starts them again.
bool endSpeech(int ms);
// Whether the speech thread runs (it starts at the first text).
bool speechThreadRunning();

// Makes the speech thread's engine in place of the desktop's (null restores it) when it is
// made next: at the first text, or the first after an end. For tests.
void setSpeechEngineForTesting(std::function<std::unique_ptr<QTextToSpeech>()> maker);

// Replaces the speaking (nullptr restores the desktop's): it is called at once with each
// text and answers whether it spoke (false calls `unspoken` at once). For tests.
void setSpeakerForTesting(std::function<bool(const QString&)> speaker);

}  // namespace platform
