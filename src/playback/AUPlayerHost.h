#pragma once
// What the Audio Unit player needs of the layers above it: the player host's resolution of
// an output role, the movie player of its slot (for files it cannot play), the main window's
// discrete-output switch and current deck, the mixer's crossfader refresh, the decks'
// waveform redraw and a record's segue time. The program installs its implementation at
// start-up through `Seam<AUPlayerHost>`; until then the defaults below serve (no routing
// roles, no movie player).
#include <QString>
#include <cstdint>

#include "platform/Seam.h"

class MyPlayer;

class AUPlayerHost {
  public:
    virtual ~AUPlayerHost();

    // AVEngine.getDivertOutputProxyKey: rewrites role for a following sound-effects output,
    // sets deviceName and channel to the device and pair configured for the role. The
    // default takes a role that is not one of the three as a device name, channel 0.
    virtual void getDivertOutputProxyKey(QString& role, QString& deviceName, std::int64_t& channel,
                                         std::uint32_t& deviceID);
    // The movie player of a slot (0..6), or null when there is none.
    virtual MyPlayer* moviePlayer(int slot);
    // form1.discreteoutput, and whether form1.DeckCurrent is the left deck.
    virtual bool discreteOutput();
    virtual bool currentDeckIsLeft();
    // Mixer.pan_click(fire) on the main window's mixer.
    virtual void mixerPanClick(bool fire);
    // Redraws CurPos and loopWave of the current and the next deck.
    virtual void redrawDeckWaves();
    // zuDbData.segueTimeSeconds(record, 0) of the library; 0 without a library.
    virtual double segueTimeSeconds(std::int64_t record);
};

namespace auplayerhost {
// The role a player takes when it plays before anyone chose its output: "outPlay", or
// "outCue" in discrete output mode while the current deck is not the left one.
QString defaultOutputRole();
}  // namespace auplayerhost
