/*
 * Gives every operation listed here a harmless body: setters drop their values and getters answer
 * constants, so nothing set is ever read back. A recording player that needs a value to stick must
 * override both the setter and its getter.
 */
#pragma once
// A player that does nothing and reads as empty: the base of the tests' recording players,
// which override only the operations they watch.
#include "playback/MyPlayer.h"

class IdlePlayer : public MyPlayer {
  public:
    std::int64_t baseHeight() override { return 0; }
    std::int64_t baseWidth() override { return 0; }
    std::int64_t dbRecord() override { return 0; }
    // Leaves the three references untouched, so the caller sees whatever it passed in.
    void getBassAndTreble(std::int64_t&, std::int64_t&, std::int64_t&) override {}
    std::int64_t getControllerHeight() override { return 0; }
    double GetDuration() override { return 0; }
    double GetPosition() override { return 0; }
    // The one number here that is not 0: a rate of 1 is normal speed.
    double GetRate() override { return 1; }
    double GetSelectionLength() override { return 0; }
    double GetSelectionStart() override { return 0; }
    // Both levels are written, so a meter reads silence and not leftover values.
    void GetSoundLevelMeterInfo(std::int64_t& l, std::int64_t& r) override { l = r = 0; }
    std::int64_t getVolume() override { return 0; }
    bool isLooping() override { return false; }
    bool isPitchLocked() override { return false; }
    bool isPlaying() override { return false; }
    void OpenFile(const QFileInfo&, std::int64_t, bool) override {}
    // `isPlaying` still answers false after this.
    void Play() override {}
    void setBalance(std::int64_t) override {}
    void setBassAndTreble(std::int64_t, std::int64_t, std::int64_t) override {}
    void SetLooping(bool) override {}
    void SetOutput(const QString&, std::int64_t) override {}
    void setPitchLock(bool) override {}
    void SetPlaySelection(bool) override {}
    void SetPosition(double) override {}
    void SetRate(double) override {}
    void SetSelectionLength(double) override {}
    void SetSelectionNone() override {}
    void SetSelectionStart(double) override {}
    void setVolume(std::int64_t) override {}
    void Stop() override {}
};
