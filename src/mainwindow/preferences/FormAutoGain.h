#pragma once
// The main window's side of the automatic gain switch: its flags and the master volume's
// divisor, and the decks levelled again through the mixer.
#include "preferences/outputs/AutoGainSwitch.h"

class form1;

class FormAutoGain final : public AutoGainHost {
  public:
    explicit FormAutoGain(form1& window) : w_(window) {}
    void setAutoGain(bool on) override;
    void soundCheckOff() override {}  // Sound Check levelling has no switch of its own yet
    void relevelDecks() override;

    // A deck's output level: its set level times its gain factor, scaled by the master
    // volume over the divisor, truncated.
    static int outputLevel(double factor, int setLevel, int masterLimit, double masterVolume);

  private:
    form1& w_;
};
