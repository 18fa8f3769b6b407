#include "mainwindow/devices/FormMidiFunctions.h"

#include "decks/Controler.h"
#include "devices/MIDIcc.h"
#include "devices/MidiDispatcher.h"
#include "devices/MidiRuntime.h"
#include "mainwindow/devices/MidiDeckPads.h"
#include "mainwindow/form1.h"
#include "mainwindow/mixer/Mixer.h"

namespace {

// The functions a mapped control runs on the main window, its decks and its mixer. Buttons
// act on a press (value above 0); a bend control bends while its value is 1 or more and ends
// the bend below. Functions whose window parts are not built yet (the jog wheels, the faders
// and knobs with their input modes, the library list moves, the microphone, events and
// breaks) do nothing.
class FormMidiFunctions final : public MidiFunctionTarget {
  public:
    FormMidiFunctions(form1& window, MidiRuntime& runtime) : w_(window), runtime_(runtime) {}

    void run(const MidiFunctionCall& call) override {
        const QString& f = call.function;
        Controler* deck =
            f.startsWith(QLatin1String("Right")) ? w_.ControllerRight : w_.ControllerLeft;
        const QString name = f.startsWith(QLatin1String("Left"))    ? f.mid(4)
                             : f.startsWith(QLatin1String("Right")) ? f.mid(5)
                                                                    : f;
        if (name == QLatin1String("BendUp") || name == QLatin1String("BendDown")) {
            if (deck) bendFunction(*deck, name == QLatin1String("BendUp"), call.value);
            return;
        }
        if (call.value <= 0) return;
        if (pads_.press(w_, f)) return;
        if (deckFunction(deck, name)) return;
        generalFunction(f);
    }

    void shiftLamps(bool held) override {
        const std::int64_t v = held ? MIDIcc::outLightOn : MIDIcc::outLightOff;
        runtime_.ZusendMidiCode(MIDIcc::LeftShift, v);
        runtime_.ZusendMidiCode(MIDIcc::RightShift, v);
    }

  private:
    static void bendFunction(Controler& deck, bool up, std::int64_t value) {
        if (value < 1)
            deck.bumpDipReturn();
        else if (up)
            deck.bump_click(true, 0.02);
        else
            deck.dip_click(true, 0.02);
    }

    bool deckFunction(Controler* deck, const QString& name) {
        if (deck == nullptr) return false;
        if (name == QLatin1String("PlayPause")) {
            if (deck->playing)
                deck->pause_click();
            else
                deck->play_click();
        } else if (name == QLatin1String("Play")) {
            deck->play_click();
        } else if (name == QLatin1String("Pause")) {
            deck->pause_click();
        } else if (name == QLatin1String("StopCue")) {
            deck->cuebutt_click();
        } else if (name == QLatin1String("Cue")) {
            deck->CueMarkHere();
        } else if (name == QLatin1String("Rewind")) {
            deck->setPosition(-5.0);
        } else if (name == QLatin1String("FastForward")) {
            deck->setPosition(5.0);
        } else if (name == QLatin1String("AutoBPMmatch")) {
            deck->matchbpm_click();
        } else if (name == QLatin1String("TimeToggle")) {
            deck->swapTimeDisplay();
        } else if (name == QLatin1String("BPMtap")) {
            deck->mixsetbpm_click();
        } else if (name == QLatin1String("PitchReturn")) {
            deck->default_click(false);
        } else if (name == QLatin1String("PitchLock")) {
            deck->pitchLockToggle();
        } else if (name == QLatin1String("PreviewMode")) {
            if (w_.mixerWin) w_.mixerWin->mixPreview_click(deck == w_.ControllerLeft ? 0 : 1, true);
        } else {
            return false;
        }
        return true;
    }

    void generalFunction(const QString& f) {
        if (f == QLatin1String("AdvanceSegue")) {
            w_.segway_clicked();
        } else if (f == QLatin1String("PlaylistStart")) {
            if (!w_.playlistStarted) w_.playstart_click();
        } else if (f == QLatin1String("PlaylistStop")) {
            if (w_.playlistStarted) w_.playstart_click();
        } else if (f == QLatin1String("PlaylistCueBack")) {
            w_.pl_rew_click();
        } else if (f == QLatin1String("PlaylistCueForward")) {
            w_.pl_ff_click();
        } else if (f == QLatin1String("AutoSegToggle")) {
            w_.autoseg_click();
        } else if (f == QLatin1String("LoadSelectedInLeftDeck") ||
                   f == QLatin1String("LoadSelectedInRightDeck")) {
            Controler* deck =
                f.contains(QLatin1String("Left")) ? w_.ControllerLeft : w_.ControllerRight;
            if (deck && w_.currentSelectedRecord > 0) deck->Load(w_.currentSelectedRecord);
        }
    }

    form1& w_;
    MidiRuntime& runtime_;
    MidiDeckPads pads_;
};

}  // namespace

std::unique_ptr<MidiFunctionTarget> makeFormMidiFunctions(form1& window, MidiRuntime& runtime) {
    return std::make_unique<FormMidiFunctions>(window, runtime);
}
