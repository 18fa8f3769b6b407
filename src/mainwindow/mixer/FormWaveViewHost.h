#pragma once
// The main window as its level strips see it: the mix state is form1's own, the crossfader
// and the faders are the mixer's, the players are the player host's and the VU meter codes
// the live MIDI mapping's. The main window makes one for the mixer after creating it; while
// it lives it also follows the preference that shows and hides the strips.
#include "media/levelstrip/WaveViewerHost.h"
#include "platform/Seam.h"
#include "preferences/WaveViewerSwitch.h"

class form1;

class FormWaveViewHost final : public WaveViewerHost, public WaveViewerSwitch {
  public:
    explicit FormWaveViewHost(form1& window) : window_(window) {}

    PlaybackState& state() override;
    void panClick() override;
    void reapplyOutLevel(bool leftDeck) override;
    MyPlayer* slotPlayer(std::int64_t channel) override;
    void pauseAtSample(double seconds, std::int64_t channel) override;
    std::int64_t vuMeterCode(int side) override;
    void sendMidiCode(std::int64_t code, std::int64_t value) override;

    void showWaveViewers(bool on) override;

  private:
    form1& window_;
    ScopedSeam<WaveViewerSwitch> switch_{this};
};
