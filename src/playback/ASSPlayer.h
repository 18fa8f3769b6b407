#pragma once
// The per-slot proxy of the scripted player: the player host hands it out as the MyPlayer of
// a slot whose engine kind is the scripted player. Every call first tells the one
// ASSPlayerSingleton which slot it is for, then forwards unchanged (SetOutput passes pair 0:
// the singleton asks the host for the role's pair). It catches nothing.
#include "core/RuntimeException.h"
#include "playback/ASSPlayerSingleton.h"

class ASSPlayer final : public MyPlayer {
  public:
    ASSPlayer(ASSPlayerSingleton* ass, std::int64_t slot) : ASS(ass), setChannel(slot) {}

    ASSPlayerSingleton* ASS;
    const std::int64_t setChannel;

    std::int64_t baseHeight() override { return on().baseHeight(); }
    std::int64_t baseWidth() override { return on().baseWidth(); }
    std::int64_t dbRecord() override { return on().dbRecord(); }
    void getBassAndTreble(std::int64_t& b, std::int64_t& t, std::int64_t& m) override {
        on().getBassAndTreble(b, t, m);
    }
    std::int64_t getControllerHeight() override { return on().getControllerHeight(); }
    double GetDuration() override { return on().GetDuration(); }
    double GetPosition() override { return on().GetPosition(); }
    double GetRate() override { return on().GetRate(); }
    double GetSelectionLength() override { return on().GetSelectionLength(); }
    double GetSelectionStart() override { return on().GetSelectionStart(); }
    void GetSoundLevelMeterInfo(std::int64_t& l, std::int64_t& r) override {
        on().GetSoundLevelMeterInfo(l, r);
    }
    std::int64_t getVolume() override { return on().getVolume(); }
    bool isLooping() override { return on().isLooping(); }
    bool isPitchLocked() override { return on().isPitchLocked(); }
    bool isPlaying() override { return on().isPlaying(); }
    void OpenFile(const QFileInfo& f, std::int64_t rec, bool lock) override {
        on().OpenFile(f, rec, lock);
    }
    void Play() override { on().Play(); }
    void setBalance(std::int64_t b) override { on().setBalance(b); }
    void setBassAndTreble(std::int64_t b, std::int64_t t, std::int64_t m) override {
        on().setBassAndTreble(b, t, m);
    }
    void SetLooping(bool v) override { on().SetLooping(v); }
    void SetOutput(const QString& role, std::int64_t) override { on().SetOutput(role, 0); }
    void setPitchLock(bool v) override { on().setPitchLock(v); }
    void SetPlaySelection(bool v) override { on().SetPlaySelection(v); }
    void SetPosition(double x) override { on().SetPosition(x); }
    void SetRate(double x) override { on().SetRate(x); }
    void SetSelectionLength(double x) override { on().SetSelectionLength(x); }
    void SetSelectionNone() override { on().SetSelectionNone(); }
    void SetSelectionStart(double x) override { on().SetSelectionStart(x); }
    void setVolume(std::int64_t v) override { on().setVolume(v); }
    void Stop() override { on().Stop(); }
    bool outputLost() override { return on().outputLost(); }

    bool isiTunesBusy() { return on().isiTunesBusy(); }
    bool usingiTunes() { return on().usingiTunes(); }
    void setClose() { on().setClose(); }

  private:
    // The hand-over comes first on every call.
    ASSPlayerSingleton& on() {
        if (!ASS) throw NilObjectException(QStringLiteral("ASSPlayer without its player"));
        ASS->channel = setChannel;
        return *ASS;
    }
};
