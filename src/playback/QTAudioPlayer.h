#pragma once
// The movie engine behind MyPlayer: audio and video files the default engine hands over, and
// the slots whose engine type is the movie player. Despite its name there is no QuickTime
// here: it is our FFmpeg engine, like the default one. Sound plays through our audio engine
// (the same file player and decoder as the default engine); the picture size comes from the
// container the sound is opened through, and its pictures are opened and decoded on their
// own thread, paced by the sound's position, and handed to a VideoFrameSink. The file opens
// at once, paused at its start: the open reads the container once on the caller's thread
// (for its length and picture size), and leaves the rest (the picture decoder's open, the
// sample reader's open and its block) to their threads. Levels come from the shared sample
// reader (AVGetSamples).
// Main thread only.
#include <QFileInfo>
#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

#include "playback/AVGetSamples.h"
#include "playback/MyPlayer.h"

class AudioFilePlayer;
class VideoDecoder;
class VideoFrameSink;

class QTAudioPlayer : public QObject, public MyPlayer {
    Q_OBJECT
  public:
    // index: the control's index in the host's control array (0..6).
    explicit QTAudioPlayer(int index = 0, QObject* parent = nullptr);
    ~QTAudioPlayer() override;

    // MyPlayer
    std::int64_t baseHeight() override;
    std::int64_t baseWidth() override;
    std::int64_t dbRecord() override { return record; }
    void getBassAndTreble(std::int64_t& bass, std::int64_t& treble, std::int64_t& mid) override;
    std::int64_t getControllerHeight() override { return 0; }
    double GetDuration() override;
    double GetPosition() override;
    double HeardPosition() override;
    double GetRate() override;
    double GetSelectionLength() override { return 0; }
    double GetSelectionStart() override { return 0; }
    void GetSoundLevelMeterInfo(std::int64_t& left, std::int64_t& right) override;
    std::int64_t getVolume() override { return myVolume; }
    bool isLooping() override;
    bool isPitchLocked() override { return pitchLocked; }
    bool isPlaying() override;
    bool outputLost() override;
    std::optional<Steady> soundOutFrom(Steady started) override;
    double statedLengthWhenCut() override;
    bool readStopped() override;
    void OpenFile(const QFileInfo& file, std::int64_t record, bool pitchLock) override;
    void Play() override;
    void setBalance(std::int64_t) override {}
    void setBassAndTreble(std::int64_t, std::int64_t, std::int64_t) override {}
    void SetLooping(bool on) override;
    void SetOutput(const QString& role, std::int64_t channel) override;
    void setPitchLock(bool on) override;
    void SetPlaySelection(bool) override {}
    void SetPosition(double seconds) override;
    void SetRate(double rate) override;
    void SetSelectionLength(double) override {}
    void SetSelectionNone() override;
    void SetSelectionStart(double) override {}
    void setVolume(std::int64_t volume) override;
    void Stop() override;

    // Outside the interface.
    void SetSoundLevelMeteringEnabled(bool on);
    // The decoder's end of stream has been played out.
    bool reachedEnd() const;
    void setAudioChannelLayout(std::int64_t) {}  // the channel has no effect here
    // Whether a file's name or type code is one this player takes by its name. A file of
    // another name plays too when its content opens (what the import takes by its content:
    // Opus, WavPack, Matroska audio...), and else counts as refused.
    static bool accepts(const QFileInfo& file);

    // Where pictures go (not owned; null: nowhere). Takes effect at once, also for the open
    // movie; the sink must outlive the player or be unset first.
    void setFrameSink(VideoFrameSink* sink);
    // The open movie's picture decoder (null for sound only or nothing open).
    const VideoDecoder* videoDecoder() const { return video_.get(); }
    // The library's own length of a file comes from the library object
    // (zuDbData.lengthNativeSeconds); tests put their double in its place (an empty function
    // gives the library back).
    static void setNativeLengthForTesting(std::function<double(const QFileInfo&)> f);
    // The first movie of a run shows the host window once, unseen; tests start a new run.
    static void startNewRunForTesting();
    // Files play without a device (tests, tools).
    void setOffline(bool on) { offline_ = on; }

    // The control's state, under the names its callers use.
    bool meteringOn = false;
    std::shared_ptr<const SampleBlock> SampleData;
    int SampleDataFormat = AVGetSamples::kFormatFloat;
    QString lastError;
    double scaleFactor = 1;
    bool outputSet = false;
    QString outputDeviceName;
    AudioFilePlayer* platformPlayer() const { return p_.get(); }

  signals:
    // The control's events, raised to the owner.
    void Open();
    void Close();
    void PlayEvent();
    void StopEvent();

  private:
    void stopEvent();  // the control's Stop event
    // One look at the lengths the movie knows; `silentRun`: while paused, they are looked at
    // with the movie running, silent and slow, and it is put back as it was after.
    double lengthAttempt(bool silentRun);
    bool hasMovie() const { return p_ != nullptr; }

    int index_;
    bool offline_ = false;
    std::int64_t record = 0;
    bool pitchLocked = false;
    bool playing = false;
    double myDuration = 0;
    std::int64_t myVolume = 0;
    double rate_ = 1;
    bool looping_ = false;
    QString file_;
    int width_ = 0, height_ = 0;
    std::unique_ptr<AudioFilePlayer> p_;  // the platform player of the open movie
    // Declared after p_: it reads p_'s position, so it is destroyed first.
    std::unique_ptr<VideoDecoder> video_;
    VideoFrameSink* sink_ = nullptr;
};
