/*
 * Turns a mapped MIDI function, given by name and value, into an action on the main window, a deck
 * or the mixer. A call is offered to the handlers in a fixed order: continuous controls, shift,
 * pads, deck buttons, transport, and last the list functions. A handler that knows the name
 * answers true and ends the search, even when the value or the window's state leaves it nothing to
 * do. The name's prefix picks the deck.
 */
#include "mainwindow/devices/FormMidiFunctions.h"

#include "decks/Controler.h"
#include "devices/MIDIcc.h"
#include "devices/MidiRuntime.h"
#include "mainwindow/devices/FormMidiFunctionsImpl.h"
#include "mainwindow/form1.h"
#include "mainwindow/mixer/Mixer.h"
#include "mainwindow/preview/FormPreviewDeck.h"
#include "mainwindow/preview/PreviewDeck.h"
#include "mainwindow/volume/FormTalkOver.h"

namespace {

bool isRight(const QString& f) { return f.startsWith(QLatin1String("Right")); }

// The function's name without its deck: "LeftPlay" and "RightPlay" are "Play".
QString withoutSide(const QString& f) {
    if (f.startsWith(QLatin1String("Left"))) return f.mid(4);
    if (isRight(f)) return f.mid(5);
    return f;
}

}  // namespace

void FormMidiFunctions::run(const MidiFunctionCall& call) {
    if (mixerControl(call)) return;
    const QString& f = call.function;
    if (f.endsWith(QLatin1String("Shift"))) return;  // the dispatcher keeps the shift state
    // Pads come before the deck buttons, and a release ends here too, so it cannot run a later
    // handler.
    if (MidiDeckPads::isPadFunction(f)) {
        // Pads act on a press, in the pad mode the dispatcher keeps for each deck.
        if (call.value <= 0) return;
        // A call without dispatcher state works on this local one: the pads start from its default
        // modes, and a mode changed by the press is lost when the call ends.
        MidiDispatchState none;
        MidiDispatchState& state = call.state ? *call.state : none;
        // The modes are copied in before the press and back after it, so a mode the press changes
        // is still there for the dispatcher's next message.
        pads_.leftPadsMode = state.leftPadsMode;
        pads_.rightPadsMode = state.rightPadsMode;
        pads_.press(w_, f);
        state.leftPadsMode = pads_.leftPadsMode;
        state.rightPadsMode = pads_.rightPadsMode;
        return;
    }
    // A name without the Right prefix goes to the left deck, so "RightCue" is "Cue" on the right
    // deck, while "MicOnOff" is tried on the left one, is not known there and passes on to
    // transport.
    Controler* deck = isRight(f) ? w_.ControllerRight : w_.ControllerLeft;
    if (deck && deckButton(*deck, withoutSide(f), call)) return;
    if (transport(call)) return;
    // Whatever no other handler took ends here, releases included, and no result is reported back.
    listFunction(call);
}

// Both shift lamps change together, whichever deck's shift is held.
void FormMidiFunctions::shiftLamps(bool held) {
    const std::int64_t v = held ? MIDIcc::outLightOn : MIDIcc::outLightOff;
    runtime_.ZusendMidiCode(MIDIcc::LeftShift, v);
    runtime_.ZusendMidiCode(MIDIcc::RightShift, v);
}

// The result tells whether the name is a deck function, not whether anything happened; false lets
// the caller try the next handler.
bool FormMidiFunctions::deckButton(Controler& deck, const QString& name,
                                   const MidiFunctionCall& call) {
    const bool press = call.value > 0;
    // Bends come before the check that drops releases, because the release is what ends them. The
    // first argument true asks for a held bend, where the jog wheel passes false for one that ends
    // by itself.
    if (name == QLatin1String("BendUp") || name == QLatin1String("BendDown")) {
        // Held: the bend lasts until the release returns the pitch.
        if (!press)
            deck.bumpDipReturn();
        else if (name == QLatin1String("BendUp"))
            deck.bump_click(true, 0.02);
        else
            deck.dip_click(true, 0.02);
        return true;
    }
    // The seek wheel and the tempo control read the value itself, so a value of 0 must reach them
    // and not count as a release.
    if (name == QLatin1String("SeekWheel")) {
        seekWheel(deck, &deck == w_.ControllerLeft, call);
        return true;
    }
    if (name == QLatin1String("PitchTempo")) {
        pitchTempo(deck, call);
        return true;
    }
    // This list and the chain below must agree: a name missing here never reaches its branch, and
    // a name without a branch is taken and does nothing.
    static const QStringList buttons = {
        QStringLiteral("PlayPause"),   QStringLiteral("Play"),
        QStringLiteral("Pause"),       QStringLiteral("StopCue"),
        QStringLiteral("Rewind"),      QStringLiteral("FastForward"),
        QStringLiteral("PreviewMode"), QStringLiteral("AutoBPMmatch"),
        QStringLiteral("BPMtap"),      QStringLiteral("PitchLock"),
        QStringLiteral("Cue"),         QStringLiteral("PitchReturn"),
        QStringLiteral("TimeToggle"),  QStringLiteral("Break")};
    if (!buttons.contains(name)) return false;
    if (!press) return true;  // a release is taken and does nothing
    if (name == QLatin1String("PlayPause")) {
        // At the cue point a press plays; otherwise the pause button's own toggle.
        if (deck.cuebutt && deck.cuebutt->value())
            deck.play_click();
        else
            deck.pause_click();
    } else if (name == QLatin1String("Play")) {
        deck.play_click();
    } else if (name == QLatin1String("Pause")) {
        // pause_click toggles, so the check keeps a second press of Pause from starting the deck
        // again.
        if (deck.playing) deck.pause_click();
    } else if (name == QLatin1String("StopCue")) {
        deck.cueByOperator();
    } else if (name == QLatin1String("Rewind") || name == QLatin1String("FastForward")) {
        if (deck.studder) deck.studder->stop();
        deck.setPosition(name == QLatin1String("Rewind") ? -5.0 : 5.0);
    } else if (name == QLatin1String("PreviewMode")) {
        // Does nothing with discrete outputs or without a mixer; the mixer counts the left deck as
        // 0 and the right as 1.
        if (!w_.discreteoutput && w_.mixerWin)
            w_.mixerWin->mixPreview_click(&deck == w_.ControllerLeft ? 0 : 1, true);
    } else if (name == QLatin1String("AutoBPMmatch")) {
        deck.matchbpm_click();
    } else if (name == QLatin1String("BPMtap")) {
        deck.mixsetbpm_click();
    } else if (name == QLatin1String("PitchLock")) {
        deck.pitchLockToggle();
    } else if (name == QLatin1String("Cue")) {
        deck.CueMarkHere();
    } else if (name == QLatin1String("PitchReturn")) {
        deck.default_click(false);
    } else if (name == QLatin1String("TimeToggle")) {
        deck.swapTimeDisplay();
    } else if (name == QLatin1String("Break")) {
        w_.PlayPauseBreak(&deck, false);
    }
    return true;
}

bool FormMidiFunctions::transport(const MidiFunctionCall& call) {
    const QString& f = call.function;
    static const QStringList names = {
        QStringLiteral("AdvanceSegue"),    QStringLiteral("PlaylistStart"),
        QStringLiteral("PlaylistStop"),    QStringLiteral("GeneralPreview"),
        QStringLiteral("PlaylistCueBack"), QStringLiteral("PlaylistCueForward"),
        QStringLiteral("MicOnOff")};
    // As with the deck buttons, a known name is taken on its release too, but only a press acts.
    if (!names.contains(f)) return false;
    if (call.value <= 0) return true;
    if (f == QLatin1String("AdvanceSegue")) {
        // The mixer's own advance while the mixer shows, else the plain segue.
        if (w_.mixerButt() && w_.mixerButt()->value() && w_.mixerWin)
            w_.mixerWin->Advance_Click();
        else
            w_.segway_click();
    } else if (f == QLatin1String("PlaylistStart")) {
        // playstart_click serves both starting and stopping, so the playlist's state is checked
        // first: Start on a running playlist and Stop on a stopped one leave it as it is.
        if (!w_.playlistStarted) w_.playstart_click();
    } else if (f == QLatin1String("PlaylistStop")) {
        if (w_.playlistStarted) w_.playstart_click();
    } else if (f == QLatin1String("GeneralPreview")) {
        if (FormPreviewDeck* preview = FormPreviewDeck::of(w_)) preview->deck().previewToggle();
    } else if (f == QLatin1String("PlaylistCueBack")) {
        w_.pl_rew_click();
    } else if (f == QLatin1String("PlaylistCueForward")) {
        w_.pl_ff_click();
    } else if (f == QLatin1String("MicOnOff")) {
        // The microphone button's own press: the talk-over, its ducking and its lamp.
        formtalkover::playthru_click(w_);
    }
    return true;
}

std::unique_ptr<MidiFunctionTarget> makeFormMidiFunctions(form1& window, MidiRuntime& runtime) {
    return std::make_unique<FormMidiFunctions>(window, runtime);
}
