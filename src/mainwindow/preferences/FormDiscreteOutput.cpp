/*
 * Answers the discrete-output switch's questions about the main window and carries out its steps
 * on the decks and the mixer. The methods are small separate steps on state held by the window, so
 * their order is the caller's to keep. Where a deck or the mixer window is missing, a step does
 * nothing and a question gets false or None.
 */
#include "mainwindow/preferences/FormDiscreteOutput.h"

#include "controls/ZuButton.h"
#include "core/UiServices.h"
#include "core/encodedecode_repeat.h"
#include "core/encodedecode_state.h"
#include "decks/Controler.h"
#include "mainwindow/form1.h"
#include "mainwindow/mixer/Mixer.h"
#include "preferences/outputs/OutputRerouting.h"
#include "tools/Splash1.h"

namespace {
// The decks' own players: the left deck plays on 4, the right deck on 1.
constexpr std::int64_t kLeftDeckPlayer = 4;
constexpr std::int64_t kRightDeckPlayer = 1;
}  // namespace

FormDiscreteOutput::FormDiscreteOutput(form1& window, OutputRoutingHost& outputs)
    : w_(window), outputs_(outputs) {}

bool FormDiscreteOutput::discreteOutput() { return w_.discreteoutput; }

void FormDiscreteOutput::setDiscreteOutput(bool on) { w_.discreteoutput = on; }

void FormDiscreteOutput::separateSharedPlayers() {
    if (!w_.ControllerLeft || !w_.ControllerRight) return;
    // Decks on different players stay as they are. If both stand on 1, the left moves to 4 and the
    // right keeps 1.
    if (w_.ControllerLeft->Channel != w_.ControllerRight->Channel) return;
    w_.ControllerLeft->Channel = kLeftDeckPlayer;
    w_.ControllerRight->Channel = kRightDeckPlayer;
}

bool FormDiscreteOutput::bothDecksShareOutput() {
    return encodedecode::BothDecksUsingSameOutputAndChannel();
}

bool FormDiscreteOutput::splashShowing() {
    const Splash1* splash = Splash1::existing();
    return splash && splash->isVisible();
}

void FormDiscreteOutput::warn(const QString& message) {
    Seam<encodedecode::AlertService>::get().dialog(message);
}

void FormDiscreteOutput::setAdvanceIconFlipped(bool flipped) {
    if (w_.mixerWin && w_.mixerWin->advance()) {
        w_.mixerWin->advance()->drawIconFlipped = flipped;
        w_.mixerWin->advance()->update();
    }
}

void FormDiscreteOutput::resetAdvance(bool flipped) {
    if (!w_.mixerWin || !w_.mixerWin->advance()) return;
    w_.mixerWin->advance()->setValue(false);
    w_.mixerWin->advance()->Flip(flipped);
}

bool FormDiscreteOutput::leftDeckIsNext() {
    // The null test matters: with neither a next deck nor a left one, the two pointers would
    // compare equal.
    return w_.DeckNext && w_.DeckNext == w_.ControllerLeft;
}

DiscreteOutputHost::Deck FormDiscreteOutput::prelistenedDeck() {
    // A pressed button counts only while a cue is active.
    if (!w_.cueactive || !w_.mixerWin) return Deck::None;
    // The right button is asked first, so with both down the answer is Right.
    if (w_.mixerWin->mixPreviewButtRight() && w_.mixerWin->mixPreviewButtRight()->value())
        return Deck::Right;
    if (w_.mixerWin->mixPreviewButtLeft() && w_.mixerWin->mixPreviewButtLeft()->value())
        return Deck::Left;
    return Deck::None;
}

void FormDiscreteOutput::endPrelisten(Deck deck) {
    // The enum's value is handed on as the mixer's deck number, so the two numberings must agree.
    if (w_.mixerWin && deck != Deck::None) w_.mixerWin->mixPreview_click(int(deck), true);
}

void FormDiscreteOutput::showPrelistenButtons(bool shown) {
    if (!w_.mixerWin) return;
    if (auto* right = w_.mixerWin->mixPreviewButtRight()) right->setVisible(shown);
    if (auto* left = w_.mixerWin->mixPreviewButtLeft()) left->setVisible(shown);
}

bool FormDiscreteOutput::rightDeckOnAir() {
    // Playing alone is not enough: the right deck must also hold the current role.
    return w_.ControllerRight && w_.DeckCurrent == w_.ControllerRight &&
           w_.ControllerRight->playing;
}

void FormDiscreteOutput::resetDeckRoles() {
    // The roles are set whether or not either deck is playing; a caller that cares asks
    // rightDeckOnAir() first.
    w_.DeckNext = w_.ControllerRight;
    w_.DeckCurrent = w_.ControllerLeft;
}

void FormDiscreteOutput::rerouteDecks() {
    outputrouting::reroute(OutputRoutingHost::Output::Playlist, outputs_);
}

// While the program opens, its playlist is not restored yet: the opening cues the first
// track itself under the mode it restored.
void FormDiscreteOutput::cueNextAgain() {
    if (!encodedecode::startingup()) w_.cueNext(true);
}
