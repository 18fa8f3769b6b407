#pragma once
// The functions a mapped MIDI control runs on the main window, its decks, its mixer and its
// lists, as the dispatcher hands them over. Buttons act on a press (value above 0) and take
// the release without effect; the bend buttons bend while held and return on the release;
// faders, knobs, encoders and wheels act on every message, read by the mapping's input modes.
// Each function works through the same operation as the on-screen control it stands for.
// Split by theme: FormMidiFunctions.cpp (deck buttons, transport, pads), FormMidiControls.cpp
// (crossfader, jog, tempo, gains, equalizer, master volume, seek) and FormMidiLists.cpp (the
// automation switches, the lists and loading).
#include <QString>
#include <cstdint>

#include "devices/MidiControlRules.h"
#include "devices/MidiDispatcher.h"
#include "mainwindow/devices/MidiDeckPads.h"

class Controler;
class MidiRuntime;
class form1;

class FormMidiFunctions final : public MidiFunctionTarget {
  public:
    FormMidiFunctions(form1& window, MidiRuntime& runtime) : w_(window), runtime_(runtime) {}

    void run(const MidiFunctionCall& call) override;
    void shiftLamps(bool held) override;

  private:
    // FormMidiFunctions.cpp
    bool deckButton(Controler& deck, const QString& name, const MidiFunctionCall& call);
    bool transport(const MidiFunctionCall& call);
    // FormMidiControls.cpp
    bool mixerControl(const MidiFunctionCall& call);
    void crossfader(const MidiFunctionCall& call);
    void jogWheel(const MidiFunctionCall& call);
    void pitchTempo(Controler& deck, const MidiFunctionCall& call);
    void deckGain(bool left, const MidiFunctionCall& call);
    void equalizer(const MidiFunctionCall& call);
    void masterVolume(const MidiFunctionCall& call);
    void seekWheel(Controler& deck, bool left, const MidiFunctionCall& call);
    void showWaveViewersOnce();
    // FormMidiLists.cpp
    bool listFunction(const MidiFunctionCall& call);
    void insertBreak(const MidiFunctionCall& call);
    void selectList(bool library);
    void scrollOrMove(const MidiFunctionCall& call);

    form1& w_;
    MidiRuntime& runtime_;
    MidiDeckPads pads_;
    // What the wheels and the scroll encoder keep for the whole run.
    bool waveCheck_ = false;
    std::int64_t lastJogLeft_ = 0, lastJogRight_ = 0;
    int seekMode_ = 0;  // 0 not known yet, 1 absolute, 2 relative
    std::int64_t lastSeekL_ = 0, lastSeekR_ = 0;
    midirules::ScrollState scroll_;
};
