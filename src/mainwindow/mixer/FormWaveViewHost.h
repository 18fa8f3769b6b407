#pragma once
// The main window as its level strips see it: the mix state is form1's own, the crossfader
// and the faders are the mixer's, the players are the player host's and the VU meter codes
// the live MIDI mapping's. The main window makes one for the mixer after creating it.
#include "media/levelstrip/WaveViewerHost.h"

class form1;

class FormWaveViewHost final : public WaveViewerHost {
  public:
    explicit FormWaveViewHost(form1& window) : window_(window) {}

    PlaybackState& state() override;
    void panClick() override;
    void reapplyOutLevel(bool leftDeck) override;
    MyPlayer* slotPlayer(std::int64_t channel) override;
    void pauseAtSample(double seconds, std::int64_t channel) override;
    std::int64_t vuMeterCode(int side) override;
    void sendMidiCode(std::int64_t code, std::int64_t value) override;

  private:
    form1& window_;
};
