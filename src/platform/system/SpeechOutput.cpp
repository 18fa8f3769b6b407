#include "platform/system/SpeechOutput.h"

#include <QTextToSpeech>
#include <memory>

namespace platform {
namespace {

std::function<bool(const QString&)>& replacement() {
    static std::function<bool(const QString&)> speaker;
    return speaker;
}

// Made once; null when no engine is installed or the engine failed to start.
QTextToSpeech* engine() {
    static std::unique_ptr<QTextToSpeech> speech;
    static bool tried = false;
    if (!tried) {
        tried = true;
        if (!QTextToSpeech::availableEngines().isEmpty())
            speech = std::make_unique<QTextToSpeech>();
    }
    if (speech && speech->state() == QTextToSpeech::Error) return nullptr;
    return speech.get();
}

}  // namespace

bool speakInterrupting(const QString& text) {
    if (replacement()) return replacement()(text);
    QTextToSpeech* speech = engine();
    if (!speech) return false;
    speech->stop();
    speech->say(text);
    return speech->state() != QTextToSpeech::Error;
}

void setSpeakerForTesting(std::function<bool(const QString&)> speaker) {
    replacement() = std::move(speaker);
}

}  // namespace platform
