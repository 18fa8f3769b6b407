#pragma once
// The default playback engine behind `MyPlayer`. On this system the "Audio Unit player" is
// our own engine: FFmpeg decodes the file, SoundTouch stretches it and PortAudio plays it
// (AudioFilePlayer); no system audio framework is involved. The name is the one every caller
// and setting knows.
// OpenFile hands the slow part (opening and preparing the file) to a loader thread and
// returns at once; while it loads, every call that changes the player is kept as a text
// entry and replayed in order once the load is over. A file the engine cannot play is
// handed, with the queued calls, to the movie player of the same slot.
//
// Each open gets a new generation: a loader whose open was replaced (by a newer open or an
// unload) never touches the player, and every outcome of a load - success, a file that
// cannot play, an error - ends the loading state, so no caller waits for ever.
// Main thread only, except the loader threads, which touch only their own job.
#include <QFileInfo>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "playback/MyPlayer.h"

class AudioFilePlayer;
class OutputCopy;

class AUPlayer : public QObject, public MyPlayer {
    Q_OBJECT
  public:
    // slot: the host's element index (0..6), which names the movie player for a hand-over.
    explicit AUPlayer(int slot = 0, QObject* parent = nullptr);
    ~AUPlayer() override;

    // MyPlayer
    std::int64_t baseHeight() override { return -1; }
    std::int64_t baseWidth() override { return -1; }
    std::int64_t dbRecord() override { return record; }
    void getBassAndTreble(std::int64_t& bass, std::int64_t& treble, std::int64_t& mid) override;
    std::int64_t getControllerHeight() override { return 0; }
    double GetDuration() override;
    double GetPosition() override;
    double HeardPosition() override;
    double GetRate() override;
    double GetSelectionLength() override;
    double GetSelectionStart() override;
    void GetSoundLevelMeterInfo(std::int64_t& left, std::int64_t& right) override;
    std::int64_t getVolume() override { return static_cast<std::int64_t>(myVolume); }
    bool isLooping() override;
    bool isPitchLocked() override { return pitchLocked; }
    bool isPlaying() override;
    bool outputLost() override;
    std::optional<Steady> soundOutFrom(Steady started) override;
    double statedLengthWhenCut() override;
    bool readStopped() override;
    void OpenFile(const QFileInfo& file, std::int64_t record, bool keylock) override;
    void Play() override;
    void setBalance(std::int64_t balance) override;
    void setBassAndTreble(std::int64_t bass, std::int64_t treble, std::int64_t mid) override;
    void SetLooping(bool on) override;
    void SetOutput(const QString& role, std::int64_t channel) override;
    void setPitchLock(bool on) override;
    void SetPlaySelection(bool) override {}
    void SetPosition(double seconds) override;
    void SetRate(double rate) override;
    void SetSelectionLength(double seconds) override;
    void SetSelectionNone() override;
    void SetSelectionStart(double seconds) override;
    void setVolume(std::int64_t volume) override;
    void Stop() override;
    // The copy outlives every open: a deck in the headphones that loads a new track is heard
    // there with it.
    bool SetCopyOutput(const QString& role, std::int64_t channel) override;
    void setCopyVolume(std::int64_t volume) override;

    // Outside the interface (callers test the class first).
    bool isLoading() const { return loading; }
    double GetDurationUncorrected();
    // The end of the item: the decoder's end of stream played out, or the (corrected) length
    // reached.
    bool reachedEnd() const;

    // The replay of the queue; the timer's action passes true.
    void doCommands(bool fromTimer);

    // The queued entries, oldest first (for tests and diagnostics).
    const QStringList& queuedCommands() const { return commandQueue; }
    bool isOutputSet() const { return outputSet; }
    QString lastOutputRole() const { return outputDeviceName; }
    // The engine's player now in use, and the copy of its sound (tests).
    AudioFilePlayer* platformPlayer() const { return p.get(); }
    const OutputCopy& outputCopy() const { return *copy_; }
    // A second view of an mp3 file's length, in seconds (0: none). The default is the
    // container's estimate that the engine read while loading.
    void setLengthCheckForTesting(std::function<double(const QFileInfo&)> check) {
        lengthCheck_ = std::move(check);
    }
    // Files open in the engine without its own rendering device (tests, tools).
    void setOffline(bool on) { offline_ = on; }

  private:
    struct LoadJob;
    // The length of a file that failed its open in the background.
    static constexpr double kOpenFailed = -1;

    bool deferred(const QString& entry);  // the queueing rule
    void newPlatformPlayer();
    void startLoader(const QFileInfo& file, bool keylock);
    void loaderFinished(std::uint64_t generation);
    void reapLoaders(bool all);
    void replay(MyPlayer* target);
    void setChannel(std::int64_t pair);

    int slot_;
    bool offline_ = false;
    // State as the player's properties name it.
    bool commandDoing = false;
    QStringList commandQueue;
    QTimer commandTimer;
    bool loading = false;
    double loopLength = 0;
    double myDuration = 0;
    std::int64_t myEQBass = 0, myEQMid = 0, myEQTreb = 0;
    double myVolume = 0;
    bool needsQuickTime = false;
    QFileInfo needsQuickTimeFile;
    bool needsQuickTimePreservePitch = false;
    QString outputDeviceName;
    bool outputSet = false;
    // Made first, so that every platform player is given it; it goes last.
    std::shared_ptr<OutputCopy> copy_;
    std::int64_t copyVolume_ = 0;
    std::shared_ptr<AudioFilePlayer> p;
    bool pitchLocked = false;
    std::int64_t record = 0;
    QString threadMessage;

    std::uint64_t generation_ = 0;                   // of the open now loading or loaded
    std::shared_ptr<LoadJob> currentJob_;            // pLoadThread
    std::vector<std::shared_ptr<LoadJob>> loaders_;  // every loader thread not yet joined
    std::function<double(const QFileInfo&)> lengthCheck_;
};
