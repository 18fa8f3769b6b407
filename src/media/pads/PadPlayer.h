#pragma once
// The sound-effects player: player index 6 of the player host, on which every pad plays (one
// at a time), beside the decks. The window reaches it only through these operations, which
// go to the player host in the program and to a double in tests. Main thread only.
#include <QString>
#include <cstdint>

#include "logging/StoppedSound.h"

// The sound-effects player, player index 6 of the player host.
class PadPlayer {
  public:
    using Index = std::int64_t;
    static constexpr Index kIndex = 6;
    virtual ~PadPlayer() = default;

    // AVEngine.openFile of the record's own file: its length in seconds or a negative code.
    virtual double open(Index record) = 0;
    virtual bool isPlaying() = 0;
    // AVEngine.clearPlayer(6): stops and unloads the player.
    virtual void clear() = 0;
    virtual void setOutput(const QString& role) = 0;
    virtual void changeVolume(Index pan, Index level) = 0;
    virtual void playAt(double seconds) = 0;
    // How its start at `from` seconds ended, once it no longer plays: its file gave out, or
    // not. A player that cannot tell answers that it did not.
    virtual stoppedsound::Stop soundStop(double /*from*/) { return {}; }
};

// The program's: the player host's index 6.
class EnginePadPlayer final : public PadPlayer {
  public:
    double open(Index record) override;
    bool isPlaying() override;
    void clear() override;
    void setOutput(const QString& role) override;
    void changeVolume(Index pan, Index level) override;
    void playAt(double seconds) override;
    stoppedsound::Stop soundStop(double from) override;
};
