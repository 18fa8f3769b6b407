// The continuous controls: crossfader, jog wheels, tempo, gains, equalizer, master volume and
// seek wheels, read by the mapping's input modes (devices/MidiControlRules).
#include <QCheckBox>
#include <algorithm>

#include "controls/ZuKnob.h"
#include "controls/ZuRotaryKnob.h"
#include "controls/ZuWaveform.h"
#include "core/SettingsIds.h"
#include "core/encodedecode_settings.h"
#include "decks/Controler.h"
#include "devices/MIDIcc.h"
#include "mainwindow/devices/FormMidiFunctionsImpl.h"
#include "mainwindow/form1.h"
#include "mainwindow/mixer/CrossfaderLaw.h"
#include "mainwindow/mixer/Mixer.h"
#include "media/levelstrip/WaveViewer.h"
#include "platform/Seam.h"
#include "preferences/AdvancedPage.h"
#include "preferences/PreferencesShell.h"
#include "preferences/PreferencesWindow.h"
#include "preferences/WaveViewerSwitch.h"

namespace {

bool isLeft(const QString& f) { return f.startsWith(QLatin1String("Left")); }

// The deck's entry of a per-player array, or null for a channel outside it.
template <typename Array>
auto* entryOf(Array& array, const Controler& deck) {
    return deck.Channel >= 0 && deck.Channel < std::int64_t(array.size())
               ? &array[std::size_t(deck.Channel)]
               : nullptr;
}

}  // namespace

bool FormMidiFunctions::mixerControl(const MidiFunctionCall& call) {
    const QString& f = call.function;
    if (f == QLatin1String("Crossfader")) {
        crossfader(call);
    } else if (f.contains(QLatin1String("JogWheel"))) {
        jogWheel(call);
    } else if (f == QLatin1String("LeftGain") || f == QLatin1String("RightGain")) {
        deckGain(isLeft(f), call);
    } else if (f.endsWith(QLatin1String("Bass")) || f.endsWith(QLatin1String("Mid")) ||
               f.endsWith(QLatin1String("Treble"))) {
        equalizer(call);
    } else if (f == QLatin1String("MasterVolume")) {
        masterVolume(call);
    } else {
        return false;
    }
    return true;
}

void FormMidiFunctions::crossfader(const MidiFunctionCall& call) {
    if (!w_.mixerWin || !w_.mixerWin->pan()) return;
    ZuKnob& pan = *w_.mixerWin->pan();
    std::int64_t value = call.value;
    if (MIDIcc::InverseCrossfader) value = 127 - value;
    if (MIDIcc::crossfaderMode == 2) {
        const int target = midirules::crossfaderTarget(value, call.highResolution);
        // After a segue moved the on-screen fader, the controller's must meet it first.
        if (midirules::crossfaderCaught(pan.value(), target, w_.discreteoutput))
            w_.midiCrossFaderOutOfSync = false;
        if (!w_.midiCrossFaderOutOfSync) pan.setValue(target, true);
        return;
    }
    if (const std::optional<int> step = midirules::crossfaderStep(MIDIcc::crossfaderMode, value))
        pan.setValue(pan.value() + *step, true);
}

// The first jog message ticks the preference that shows the wave viewers when it is off, as
// the operator would: the preferences window's box where the window is made (its own action
// stores the setting and shows the strips), else the setting and the strips directly. The
// preference is looked at once a run.
void FormMidiFunctions::showWaveViewersOnce() {
    if (waveCheck_) return;
    waveCheck_ = true;
    auto* shell = dynamic_cast<PreferencesShell*>(&Seam<encodedecode::PreferencesService>::get());
    if (shell && shell->windowMade()) {
        if (QCheckBox* box = shell->window().advanced().box(QStringLiteral("disWaveViewer"));
            box && !box->isChecked())
            box->setChecked(true);
        return;
    }
    if (encodedecode::resRead(SettingsIds::WaveViewerOff) != QLatin1String("1")) return;
    encodedecode::resWrite(QStringLiteral("0"), SettingsIds::WaveViewerOff, {}, true);
    Seam<WaveViewerSwitch>::get().showWaveViewers(true);
}

void FormMidiFunctions::jogWheel(const MidiFunctionCall& call) {
    const bool left = isLeft(call.function);
    const bool pressure = call.function.endsWith(QLatin1String("Pressure"));
    Controler* deck = left ? w_.ControllerLeft : w_.ControllerRight;
    if (!deck) return;
    showWaveViewersOnce();
    midirules::JogMove move = midirules::jogMove(
        MIDIcc::jogWheelMode, call.value, call.highResolution, left ? lastJogLeft_ : lastJogRight_);
    move.factor *= MIDIcc::jogSensitivity;
    if (deck->playing && !pressure) {
        // A turn at the rim of a playing deck's wheel nudges it; the bend ends by itself.
        const double step = 0.02 * double(std::llabs(move.movement));
        if (move.movement > 0)
            deck->bump_click(false, step);
        else
            deck->dip_click(false, step);
        return;
    }
    if (!w_.mixerWin) return;
    if (WaveViewer* strip = w_.mixerWin->waveView(left ? 0 : 1))
        strip->Scrub(double(move.movement) * move.factor);
}

void FormMidiFunctions::pitchTempo(Controler& deck, const MidiFunctionCall& call) {
    const std::int64_t mode = MIDIcc::pitchMode;
    if (mode == 0 || mode == 1) {
        double* rate = entryOf(w_.outpitch, deck);
        if (!rate) return;
        *rate += midirules::pitchRateChange(mode, call.value);
        deck.pitchBar_click();
        return;
    }
    const std::optional<midirules::PitchKnob> knob =
        midirules::pitchKnob(mode, call.value, call.highResolution, MIDIcc::InversePitch);
    if (!knob || !deck.pitchFineBar) return;
    if (knob->widen)
        deck.pitchFineBar->setRange(midirules::kWidePitchMinimum, midirules::kWidePitchMaximum);
    deck.pitchFineBar->setValue(knob->value, true);
}

void FormMidiFunctions::deckGain(bool left, const MidiFunctionCall& call) {
    Controler* deck = left ? w_.ControllerLeft : w_.ControllerRight;
    Mixer* mixer = w_.mixerWin;
    if (!deck || !mixer) return;
    ZuButtonMod::ZuButton* cue = left ? mixer->mixPreviewButtLeft() : mixer->mixPreviewButtRight();
    if (cue && cue->value()) {
        // A deck on the cue output: its gain control sets the preview volume.
        if (ZuKnob* preview = w_.previewVol())
            preview->setValue(
                int(midirules::gain(midirules::GainTarget::PreviewVolume, MIDIcc::gainMode,
                                    call.value, call.highResolution, preview->value())),
                true);
        return;
    }
    int* level = entryOf(w_.outvolset, *deck);
    ZuKnob* knob = left ? mixer->leftOutLevel() : mixer->rightOutLevel();
    if (!level || !knob) return;
    const std::int64_t moved = midirules::gain(midirules::GainTarget::DeckLevel, MIDIcc::gainMode,
                                               call.value, call.highResolution, *level);
    if (MIDIcc::gainMode == 2) {
        // An absolute knob stands for a place of the fader.
        *level = int(moved);
        knob->setValue(*level, true);
        return;
    }
    // A relative step moves the stored level (0-768), above the fader's middle as below it;
    // given to the fader as a place, a level above 256 would be read back as a higher one.
    const int highest = crossfader::levelFromFader(knob->maximum());
    mixer->setDeckLevel(left, int(std::clamp<std::int64_t>(moved, 0, highest)));
}

void FormMidiFunctions::equalizer(const MidiFunctionCall& call) {
    Mixer* m = w_.mixerWin;
    if (!m) return;
    const QString& f = call.function;
    const bool left = isLeft(f);
    ZuRotaryKnob* knob = f.endsWith(QLatin1String("Bass")) ? (left ? m->BassLeft() : m->BassRight())
                         : f.endsWith(QLatin1String("Mid"))
                             ? (left ? m->MidLeft() : m->MidRight())
                             : (left ? m->TrebLeft() : m->TrebRight());
    if (knob) knob->setValue(midirules::equalizer(call.value, call.highResolution));
}

void FormMidiFunctions::masterVolume(const MidiFunctionCall& call) {
    ZuKnob* knob = w_.volControl();
    if (!knob) return;
    knob->setValue(int(midirules::gain(midirules::GainTarget::MasterVolume, MIDIcc::gainMode,
                                       call.value, call.highResolution, knob->value())),
                   true);
    knob->repaint();
}

void FormMidiFunctions::seekWheel(Controler& deck, bool left, const MidiFunctionCall& call) {
    if (seekMode_ == 0) seekMode_ = midirules::seekModeOf(call.value, call.highResolution);
    if (!deck.CurPos) return;
    ZuWaveform& pos = *deck.CurPos;
    if (seekMode_ == 1) {
        pos.setValue(midirules::seekAbsolute(call.value, call.highResolution, pos.maximum()));
        return;
    }
    std::int64_t& gathered = left ? lastSeekL_ : lastSeekR_;
    if (const std::optional<double> jump =
            midirules::seekRelative(call.value, call.highResolution, gathered))
        pos.setValue(pos.value() + *jump);
}
