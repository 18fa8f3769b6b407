#pragma once
// What the Audio Unit player and the movie player need of the layers above them: the player
// host's resolution of an output role, the movie player of its slot (for files it cannot
// play), the host window's one unseen show, the main window's discrete-output switch and
// current deck, the mixer's crossfader refresh, the decks' waveform redraw and a record's
// segue time. The program installs its implementation at start-up through
// `Seam<AUPlayerHost>`; until then AUPlayerHostDefaults serves (no routing roles, no movie
// player).
#include <QString>
#include <cstdint>

#include "platform/Seam.h"

class MyPlayer;

class AUPlayerHost {
  public:
    virtual ~AUPlayerHost();

    // AVEngine.getDivertOutputProxyKey: rewrites role for a following sound-effects output,
    // sets deviceName and channel to the device and pair configured for the role.
    virtual void getDivertOutputProxyKey(QString& role, QString& deviceName, std::int64_t& channel,
                                         std::uint32_t& deviceID) = 0;
    // The movie player of a slot (0..6), or null when there is none.
    virtual MyPlayer* moviePlayer(int slot) = 0;
    // Shows the host window once where nobody sees it, for one pass of the event loop
    // (AVEngineWindow::showUnseenForOnePass).
    virtual void showHostWindowUnseen() = 0;
    // form1.discreteoutput, whether form1.DeckCurrent is the left deck, and whether a player
    // index is the left deck's (form1.ControllerLeft.Channel).
    virtual bool discreteOutput() = 0;
    virtual bool currentDeckIsLeft() = 0;
    virtual bool isLeftDeck(std::int64_t playerIndex) = 0;
    // Mixer.pan_click(fire) on the main window's mixer.
    virtual void mixerPanClick(bool fire) = 0;
    // Redraws CurPos and loopWave of the current and the next deck.
    virtual void redrawDeckWaves() = 0;
    // zuDbData.segueTimeSeconds(record, 0) of the library; 0 without a library.
    virtual double segueTimeSeconds(std::int64_t record) = 0;
};

// No player host: a role that is not one of the three is taken as a device name, channel 0;
// no movie players, no host window to show, no discrete output, the left deck current (on
// player 4), no mixer or decks to refresh; segue times from the library.
class AUPlayerHostDefaults : public AUPlayerHost {
  public:
    void getDivertOutputProxyKey(QString& role, QString& deviceName, std::int64_t& channel,
                                 std::uint32_t& deviceID) override;
    MyPlayer* moviePlayer(int) override { return nullptr; }
    void showHostWindowUnseen() override {}
    bool discreteOutput() override { return false; }
    bool currentDeckIsLeft() override { return true; }
    bool isLeftDeck(std::int64_t playerIndex) override { return playerIndex == 4; }
    void mixerPanClick(bool) override {}
    void redrawDeckWaves() override {}
    double segueTimeSeconds(std::int64_t record) override;
};
template <>
struct SeamDefault<AUPlayerHost> {
    using type = AUPlayerHostDefaults;
};

namespace auplayerhost {
// The role a player takes when it plays before anyone chose its output: "outPlay", or
// "outCue" in discrete output mode while the current deck is not the left one.
QString defaultOutputRole();
// zuDbData.segueTimeSeconds(record, 0) of the library object; 0 while there is none.
double librarySegueTimeSeconds(std::int64_t record);
}  // namespace auplayerhost
