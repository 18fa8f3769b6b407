/*
 * Passes the level strips' requests to the mixer, audio engine or MIDI runtime, checking at each
 * call that the target exists; without it the call does nothing or returns null.
 */
#include "mainwindow/mixer/FormWaveViewHost.h"

#include "devices/MIDIcc.h"
#include "devices/MidiRuntime.h"
#include "mainwindow/form1.h"
#include "mainwindow/mixer/Mixer.h"
#include "media/levelstrip/WaveViewer.h"
#include "playback/AVEngine.h"

PlaybackState& FormWaveViewHost::state() { return window_; }

void FormWaveViewHost::panClick() {
    if (window_.mixerWin) window_.mixerWin->pan_click(true);
}

// Runs the fader's handler though the fader has not moved: the level is stored again, then the
// crossfader law runs.
void FormWaveViewHost::reapplyOutLevel(bool leftDeck) {
    if (!window_.mixerWin) return;
    if (leftDeck)
        window_.mixerWin->leftOutLevel_ValueChanged();
    else
        window_.mixerWin->rightOutLevel_ValueChanged();
}

MyPlayer* FormWaveViewHost::slotPlayer(std::int64_t channel) {
    return avengine::exists() ? avengine::host().player(channel) : nullptr;
}

void FormWaveViewHost::pauseAtSample(double seconds, std::int64_t channel) {
    if (avengine::exists()) avengine::host().pauseAtSample(seconds, channel);
}

// Any side other than 0 gets the right meter's code.
std::int64_t FormWaveViewHost::vuMeterCode(int side) {
    return side == 0 ? MIDIcc::outLeftVUMeter : MIDIcc::outRightVUMeter;
}

void FormWaveViewHost::sendMidiCode(std::int64_t code, std::int64_t value) {
    if (MidiRuntime* midi = MidiRuntime::current()) midi->ZusendMidiCode(code, value);
}

void FormWaveViewHost::showWaveViewers(bool on) {
    // Set before the mixer check, so the choice is kept even without strips to switch.
    window_.displayWaveView = on;
    if (!window_.mixerWin) return;
    for (int i = 0; i < 2; ++i) window_.mixerWin->waveView(i)->setVisible(on);
}
