#pragma once
// The main window's side of the automatic gain and Sound Check switches, which exclude each
// other: the gain's flags and the master volume's divisor, and the decks levelled again
// through the mixer.
#include "preferences/outputs/AutoGainSwitch.h"
#include "preferences/outputs/SoundCheckSwitch.h"

class form1;

class FormAutoGain final : public AutoGainHost, public SoundCheckHost {
  public:
    explicit FormAutoGain(form1& window) : w_(window) {}
    // The two check boxes, each switching the other off.
    void setSwitches(AutoGainSwitch* gain, SoundCheckSwitch* soundCheck);

    void setAutoGain(bool on) override;
    void soundCheckOff() override;
    void relevelDecks() override;
    void autoGainOff() override;
    void relevelDecks(bool soundCheck) override;

  private:
    void refreshMixer();

    form1& w_;
    AutoGainSwitch* gain_ = nullptr;
    SoundCheckSwitch* soundCheck_ = nullptr;
};
