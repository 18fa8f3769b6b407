/*
 * Turns a loop caption, a loop reset or the start of playing into a fixed series of reports, sent
 * one by one in list order to the caller's sink. Nothing is remembered between calls, so a
 * repeated call sends its whole series again.
 */
#include "mainwindow/transitions/TransitionLights.h"

#include <initializer_list>

#include "core/TR.h"
#include "decks/DeckControllerSink.h"

namespace TransitionLights {
namespace {

void send(DeckControllerSink& sink, std::initializer_list<const char*> reports) {
    for (const char* report : reports) sink.dac3Report(QString::fromLatin1(report));
}

// Case is ignored, and the text compared is the one TR returns at the moment of the call.
bool is(const QString& caption, const QString& text) {
    return caption.compare(text, Qt::CaseInsensitive) == 0;
}

}  // namespace

void leftLoop(DeckControllerSink& sink, const QString& caption) {
    if (is(caption, TR::TRLoopOut())) {
        send(sink, {"90 0C 0B", "70 1A 06", "70 0A 05", "70 0A 04"});
    } else if (is(caption, TR::TRLoopExit())) {
        send(sink, {"90 1C 0B", "70 0A 06", "70 1A 05", "70 0A 04"});
    } else if (is(caption, TR::TRLoopIn())) {
        send(sink, {"90 0C 0B", "70 0A 06", "70 0A 05", "70 0A 04"});
    }
}

void rightLoopReset(DeckControllerSink& sink) {
    send(sink, {"90 0B 0B", "70 0B 06", "70 0B 05", "70 0B 04"});
}

void playing(DeckControllerSink& sink) {
    using Lamp = DeckControllerSink::MidiLamp;
    // The three lamp states go out before the raw reports that complete the picture.
    sink.midiLamp(Lamp::Cue, true, false);
    sink.midiLamp(Lamp::PlayPauseBlink, true, false);
    sink.midiLamp(Lamp::PlayPause, true, true);
    send(sink, {"90 1C 00", "90 0C 01", "70 0A 0A", "70 1A 0B"});
}

}  // namespace TransitionLights
