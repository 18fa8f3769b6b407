#pragma once
// A player engine this system has no service for (the web-store player, the scripted
// players of protected files). It holds nothing and plays nothing: an open of a file fails
// cleanly, leaving the player empty (duration 0), and hands the engine's message to the
// failure handler, which the player host keeps as its last open error.
#include <QString>
#include <cstdint>
#include <functional>

#include "playback/MyPlayer.h"

class UnavailablePlayer : public MyPlayer {
  public:
    // name: the engine's name in reports; message: why it cannot open anything here.
    UnavailablePlayer(QString name, QString message);

    // Called with the message when an open of a file fails.
    void setFailureHandler(std::function<void(const QString&)> h) { onFailure_ = std::move(h); }
    const QString& name() const { return name_; }
    const QString& message() const { return message_; }
    // The slot a per-slot proxy serves (ASSPlayer.setChannel).
    std::int64_t setChannel = 0;
    // Opens that failed since creation.
    int failedOpens() const { return failedOpens_; }
    // Unloads (opens without a file) since creation.
    int unloads() const { return unloads_; }

    std::int64_t baseHeight() override { return 0; }
    std::int64_t baseWidth() override { return 0; }
    std::int64_t dbRecord() override { return record_; }
    void getBassAndTreble(std::int64_t&, std::int64_t&, std::int64_t&) override {}
    std::int64_t getControllerHeight() override { return 0; }
    double GetDuration() override { return 0; }
    double GetPosition() override { return 0; }
    double GetRate() override { return 1; }
    double GetSelectionLength() override { return 0; }
    double GetSelectionStart() override { return 0; }
    void GetSoundLevelMeterInfo(std::int64_t& left, std::int64_t& right) override {
        left = right = 0;
    }
    std::int64_t getVolume() override { return volume_; }
    bool isLooping() override { return false; }
    bool isPitchLocked() override { return false; }
    bool isPlaying() override { return false; }
    void OpenFile(const QFileInfo& file, std::int64_t record, bool pitchLock) override;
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
    void setVolume(std::int64_t volume) override { volume_ = volume; }
    void Stop() override {}

  private:
    QString name_;
    QString message_;
    std::function<void(const QString&)> onFailure_;
    std::int64_t record_ = 0;
    std::int64_t volume_ = 0;
    int failedOpens_ = 0;
    int unloads_ = 0;
};
