#pragma once
// The preview player the track editor plays on: player index 5 of the player host, the slot
// it shares with the main window's own preview. The editor reaches it only through these
// operations, which go to the player host (AVEngine) in the program and to a double in tests.
#include <QFileInfo>
#include <QString>
#include <cstdint>

#include "logging/StoppedSound.h"

class EditorPreviewPlayer {
  public:
    static constexpr std::int64_t kIndex = 5;
    virtual ~EditorPreviewPlayer() = default;

    // AVEngine.openFile of the file (none: the record's own file or stream) in slot 5: the
    // length in seconds, 999999 when it cannot be told, or a negative code (-43 missing,
    // -403 unreadable, -1 too short).
    virtual double open(const QFileInfo& file, std::int64_t record) = 0;
    // AVEngine.clearPlayer(5): stops and unloads the slot.
    virtual void clear() = 0;
    virtual bool isPlaying() = 0;
    virtual double position() = 0;
    virtual double duration() = 0;
    virtual void levels(std::int64_t& left, std::int64_t& right) = 0;  // 0..255 each
    virtual void setOutput(const QString& role) = 0;
    virtual void setRate(double rate) = 0;
    virtual void playAt(double seconds) = 0;   // AVEngine.playAtSample(seconds, 5)
    virtual void pauseAt(double seconds) = 0;  // AVEngine.pauseAtSample(seconds, 5)
    // AVEngine.changeVolume(balance, level, index): slot 5 unless another index is given.
    virtual void changeVolume(std::int64_t balance, std::int64_t level,
                              std::int64_t index = kIndex) = 0;
    // How its start at `from` seconds ended, once it no longer plays: its file gave out, or
    // not. A player that cannot tell answers that it did not.
    virtual stoppedsound::Stop soundStop(double /*from*/) { return {}; }
};

// The program's: the player host's slot 5.
class EnginePreviewPlayer final : public EditorPreviewPlayer {
  public:
    double open(const QFileInfo& file, std::int64_t record) override;
    void clear() override;
    bool isPlaying() override;
    double position() override;
    double duration() override;
    void levels(std::int64_t& left, std::int64_t& right) override;
    void setOutput(const QString& role) override;
    void setRate(double rate) override;
    void playAt(double seconds) override;
    void pauseAt(double seconds) override;
    void changeVolume(std::int64_t balance, std::int64_t level, std::int64_t index) override;
    stoppedsound::Stop soundStop(double from) override;
};
