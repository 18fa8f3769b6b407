#pragma once
// What a deck's two waveform views read and call of it: the track length, the loop (read
// and written by the loop view's drags), the segue point, the player, automatic mode, the
// loop's restart and the position follow-up.
#include "controls/ZuWaveform.h"

class Controler;

class DeckWaveLink final : public ZuWaveform::Deck {
  public:
    explicit DeckWaveLink(Controler& deck) : deck_(deck) {}

    double LoopIn() override;
    void setLoopIn(double seconds) override;
    double LoopOut() override;
    double Length() override;
    double LoopDuration() override;
    void setLoopDuration(double seconds) override;
    double lengthSegueTime() override;
    MyPlayer* player() override;
    bool AutoSegIsOn() override;
    // The deck's views keep their size when the main window is resized.
    bool windowResizing() override { return false; }
    void LoopReloop() override;
    void curpos_click() override;

  private:
    Controler& deck_;
};
