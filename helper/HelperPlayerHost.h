#pragma once
// The helper's stand-in for the player host: the program has already turned every output role
// into a device name and channel pair, so a role here is taken as the device name with the
// channel as given; a file the audio player cannot play goes to the helper's movie player.
// The helper has no main window: no output mode of its own (a player it did not route takes
// the program output), no mixer and no decks to refresh, no library; and no host window to
// show unseen (the program's host window had that show).
#include <functional>

#include "playback/AUPlayerHost.h"

class HelperPlayerHost final : public AUPlayerHost {
  public:
    // movie: called when the audio player hands a file over; returns the movie player.
    explicit HelperPlayerHost(std::function<MyPlayer*()> movie) : movie_(std::move(movie)) {}

    void getDivertOutputProxyKey(QString& role, QString& deviceName, std::int64_t& channel,
                                 std::uint32_t& deviceID) override;
    MyPlayer* moviePlayer(int slot) override;
    void showHostWindowUnseen() override {}
    bool discreteOutput() override { return false; }
    bool currentDeckIsLeft() override { return true; }
    bool isLeftDeck(std::int64_t) override { return true; }
    void mixerPanClick(bool) override {}
    void redrawDeckWaves() override {}
    double segueTimeSeconds(std::int64_t) override { return 0; }

  private:
    std::function<MyPlayer*()> movie_;
};
