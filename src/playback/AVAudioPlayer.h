#pragma once
// The AVAudioPlayer engine (engine kind 5): one audio file played by a plain platform player
// (PlainFilePlayer: the engine's decoder straight to the device, no equaliser, loop or
// selection). What it adds over the platform player: the output device by name, a position
// that never runs backwards between seeks, a defined end state (paused at the length minus
// 0.5 s, the position reading the whole length), and level meters on the 0..255 scale.
// The player host owns seven, one per slot. Main thread only.
#include <QFileInfo>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

#include "playback/MyPlayer.h"
#include "playback/myAVFoundataion.h"

class SimpleAudioPlayer;

class AVAudioPlayer : public MyPlayer, public AVAudioPlayerEndListener {
  public:
    // Makes the platform player of a file; sets `error` when it cannot play the file.
    using PlatformFactory =
        std::function<std::unique_ptr<SimpleAudioPlayer>(const QFileInfo& file, QString& error)>;
    // Replaces the platform player (tests); an empty factory restores PlainFilePlayer.
    static void setPlatformFactoryForTesting(PlatformFactory factory);

    AVAudioPlayer();
    ~AVAudioPlayer() override;

    std::int64_t baseHeight() override { return 0; }
    std::int64_t baseWidth() override { return 0; }
    std::int64_t dbRecord() override { return record; }
    void getBassAndTreble(std::int64_t&, std::int64_t&, std::int64_t&) override {}
    std::int64_t getControllerHeight() override { return 0; }
    double GetDuration() override;
    double GetPosition() override;
    double HeardPosition() override;
    double GetRate() override;
    double GetSelectionLength() override { return 0; }
    double GetSelectionStart() override { return 0; }
    void GetSoundLevelMeterInfo(std::int64_t& left, std::int64_t& right) override;
    std::int64_t getVolume() override { return myVolume; }
    bool isLooping() override { return false; }
    bool isPitchLocked() override { return false; }
    bool isPlaying() override;
    bool outputLost() override;
    std::optional<Steady> soundOutFrom(Steady started) override;
    double statedLengthWhenCut() override;
    bool readStopped() override;
    void OpenFile(const QFileInfo& file, std::int64_t record, bool pitchLock) override;
    void Play() override;
    void setBalance(std::int64_t balance) override;
    void setBassAndTreble(std::int64_t, std::int64_t, std::int64_t) override {}
    void SetLooping(bool) override {}
    void SetOutput(const QString& role, std::int64_t channel) override;
    void setPitchLock(bool) override {}
    void SetPlaySelection(bool) override {}
    void SetPosition(double seconds) override;
    void SetRate(double rate) override;
    void SetSelectionLength(double) override {}
    void SetSelectionNone() override {}
    void SetSelectionStart(double) override {}
    void setVolume(std::int64_t volume) override;
    void Stop() override;

    // The platform's end-of-file notice, for whichever platform player ended.
    void PlayerEndedEvent(const void* player) override;

    // The meter law: a power in dB (truncated to whole dB, at least -120) as a level 0..255.
    static std::int64_t levelOfDecibels(double db);

    SimpleAudioPlayer* platformPlayer() const { return p.get(); }
    bool outputSet = false;
    QString outputDeviceName;  // the role the host's routing left, as last given to SetOutput

  private:
    std::unique_ptr<SimpleAudioPlayer> p;
    std::int64_t record = 0;
    bool playing = false;
    bool ended = false;
    double durationOverride = 0;
    double lastSetPosition = 0;
    double endPosition = 0;  // what the position reads once the player has ended
    // How far short of its stated length a file's data may end and still read as its end.
    static constexpr double kEndSlack = 1.0;
    std::int64_t myVolume = 0;
};
