#pragma once
// A plain file player: the engine's decoder feeds a lock-free ring on a decoder thread, and
// the device callback plays it straight out, with no signal chain: a speed factor by linear
// resampling (the pitch follows the speed), a linear gain, a pan and per-channel power
// meters, which read the file before the gain and the pan (the track's own loudness). It is the
// platform player behind the AVAudioPlayer engine; its operations are that player's (open with an
// error, rate, metering in dB, play, pause, stop, current time, duration, volume, pan, channel
// count, device, and a notice when the file played to its end). A seek of a sounding player
// plays on from the frames it holds until the decoder has the new position's ready, which then
// take over under a short crossfade: it never leaves the output silent.
//
// Threads: the main thread (every operation), the decoder thread and the audio thread. The
// audio thread never locks or allocates. The end notice is posted to the main thread and
// dropped when the player is gone by then.
#include <QObject>
#include <QString>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "platform/TimeSource.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/AudioRingBuffer.h"
#include "platform/audio/HeardPlace.h"
#include "platform/audio/SeekBridge.h"
#include "platform/audio/SpscQueue.h"

class AudioDecoder;

// The operations the AVAudioPlayer engine uses of its platform player.
class SimpleAudioPlayer {
  public:
    virtual ~SimpleAudioPlayer();
    virtual void setEnableRate(bool on) = 0;
    virtual void setMeteringEnabled(bool on) = 0;
    virtual double rate() const = 0;
    virtual void setRate(double rate) = 0;
    virtual bool prepareToPlay() = 0;
    virtual bool play() = 0;
    virtual void pause() = 0;
    virtual void stop() = 0;
    virtual bool isPlaying() const = 0;
    virtual double duration() const = 0;
    // The length the file states: more than duration() where its data ends early.
    virtual double statedDuration() const { return duration(); }
    // Its data stopped decoding while it played (overwritten or damaged since the open): its
    // duration became where its sound stopped, its stated duration the length it had.
    virtual bool readStopped() const { return false; }
    virtual double currentTime() const = 0;
    // The place heard now, where the device plays its sound a moment after it is given.
    virtual double heardTime() const { return currentTime(); }
    virtual void setCurrentTime(double seconds) = 0;
    virtual void setVolume(float gain) = 0;  // linear, 0 silent, 1 full
    virtual void setPan(float pan) = 0;      // -1 full left .. 1 full right
    virtual void updateMeters() = 0;
    virtual double averagePowerForChannel(int channel) const = 0;  // dB, 0 = full scale
    virtual int numberOfChannels() const = 0;
    // The output device by its identifier (0: the default device).
    virtual void setCurrentDevice(std::uint32_t deviceId) = 0;
    // It cannot be heard: its output stream ended (the sound server went) or stands still
    // (the sound server is held up), or no device would take it.
    virtual bool outputLost() const { return false; }
    // When the sound it began to give at `started` went out of its device
    // (AudioEngine::soundOut); `started` from a player that cannot tell.
    virtual std::optional<AudioStream::Steady> soundOutFrom(AudioStream::Steady started) const {
        return started;
    }

    // The one listener of the whole program for "a player played its file to the end" (the
    // platform's application-wide delegate); called on the main thread with the player.
    using EndListener = std::function<void(const SimpleAudioPlayer*)>;
    static void setEndListener(EndListener listener);
    static bool hasEndListener();
    static void announceEnd(const SimpleAudioPlayer* player);
};

class PlainFilePlayer : public QObject, public SimpleAudioPlayer, public AudioEngineSource {
    Q_OBJECT
  public:
    static constexpr int kRate = 48000;
    static constexpr int kMaxBlock = 1024;
    static constexpr double kMaxRate = 32;

    // Opens the file; `error` says why it cannot be played (the player then plays nothing).
    PlainFilePlayer(const QString& path, QString& error);
    ~PlainFilePlayer() override;

    void setEnableRate(bool on) override { rateEnabled_.store(on); }
    void setMeteringEnabled(bool on) override { metering_.store(on); }
    double rate() const override { return rate_.load(); }
    void setRate(double rate) override;
    bool prepareToPlay() override;
    bool play() override;
    // A seek after a pause starts from its own first frame, even before the device's next
    // block has heard the pause.
    void pause() override {
        playing_.store(false);
        pauses_.fetch_add(1);
    }
    void stop() override;
    bool isPlaying() const override { return playing_.load(); }
    double duration() const override { return duration_.load(); }
    double statedDuration() const override { return statedDuration_.load(); }
    bool readStopped() const override { return readStopped_.load(); }
    double currentTime() const override;
    // The place heard now while it plays: currentTime less the sound still queued towards the
    // device; currentTime while it stands.
    double heardTime() const override;
    void setCurrentTime(double seconds) override;
    void setVolume(float gain) override { volume_.store(gain); }
    void setPan(float pan) override { pan_.store(pan); }
    void updateMeters() override;
    double averagePowerForChannel(int channel) const override;
    int numberOfChannels() const override { return channels_; }
    void setCurrentDevice(std::uint32_t deviceId) override;
    bool outputLost() const override;
    std::optional<AudioStream::Steady> soundOutFrom(AudioStream::Steady started) const override;

    // The device it plays on while attached (0 while not on a device).
    std::uint32_t attachedDevice() const { return attached_.load() ? attachedId_.load() : 0; }

    // AudioEngineSource (audio thread and engine lock).
    void mixInto(float* out, int frames, int deviceChannels, AudioStream::Steady heardAt) override;
    void attachedByEngine(std::uint32_t deviceId, int channels) override;
    void detachedByEngine() override;
    // It plays on the device's first two channels.
    int routedChannels() const override { return 2; }
    bool playing() const override { return playing_.load(); }

  private:
    enum class MarkerKind : std::uint8_t { Seek, End };
    struct Marker {
        std::uint64_t ringPos = 0;
        std::int64_t frame = 0;
        std::uint32_t gen = 0;
        MarkerKind kind = MarkerKind::Seek;
    };
    static constexpr std::uint64_t kFrameMask = (std::uint64_t(1) << 48) - 1;

    void decodeLoop();
    // Decoder thread: the data ended at `frame`; well before the duration, the file ends there.
    void stoppedShortAt(std::int64_t frame);
    void sleepMs(int ms);
    bool pushMarker(const Marker& m);
    // Audio thread: takes the seeks and the end mark that have reached the ring's read side.
    void processMarkers();
    // Audio thread: the next source frame into `frame`, false when none is ready.
    bool nextFrame(float* frame);
    // Audio thread, while a seek plays on: a frame of what was held, then of the crossfade.
    bool nextBridgedFrame(float* frame);
    bool stillSounding() const;  // the last block played, and no pause since
    bool seekPending() const;    // a seek asked that the audio side has not taken yet
    bool seekFramesReady() const;
    bool bridgeHandsOver() const;
    void endSeek();
    std::int64_t heardFrame() const;
    bool atEndOfData() const;
    // Audio thread: makes sure prev_ and cur_ hold the frames around the play phase.
    bool fillFrames();

    std::unique_ptr<AudioDecoder> decoder_;
    // Set at the open; the decoder thread shortens them where the data stops decoding.
    std::atomic<double> duration_{0};
    std::atomic<double> statedDuration_{0};
    std::atomic<bool> readStopped_{false};
    int channels_ = 0;
    std::uint32_t deviceId_ = 0;  // main thread: the device chosen

    std::atomic<bool> quit_{false};
    // Cut at the release; woken by a seek, so that the decoder takes it at once.
    platform::SleepCut decoderSleep_;
    std::atomic<bool> playing_{false};
    std::atomic<std::uint32_t> pauses_{0};
    std::atomic<bool> rateEnabled_{false};
    std::atomic<bool> metering_{false};
    std::atomic<double> rate_{1.0};
    std::atomic<float> volume_{1.0f};
    std::atomic<float> pan_{0.0f};
    std::atomic<std::uint64_t> seekRequest_{0};  // generation << 48 | frame
    std::atomic<std::uint32_t> appliedGen_{0};
    std::atomic<std::int64_t> position_{0};  // source frame now playing
    HeardPlace heard_;                       // the blocks given to the device and when they go out
    std::atomic<bool> attached_{false};
    std::atomic<std::uint32_t> attachedId_{0};
    std::atomic<float> power_[2] = {-160.0f, -160.0f};      // dB of the last block
    std::atomic<float> published_[2] = {-160.0f, -160.0f};  // what updateMeters took

    AudioRingBuffer ring_;
    SpscQueue<Marker, 64> markers_;
    std::thread decodeThread_;

    // Audio-thread state: the two source frames the output lies between, at phase_ (0..1)
    // from prev_ to cur_.
    float prev_[2] = {0, 0};
    float cur_[2] = {0, 0};
    bool havePrev_ = false;
    bool haveCur_ = false;
    double phase_ = 0;
    std::int64_t nextRead_ = 0;         // source frame the next ring read gives
    bool sounding_ = false;             // the last block played
    std::uint32_t soundingPauses_ = 0;  // pauses_ as it played
    SeekBridge bridge_;                 // what a sounding player plays on from while it seeks
    int fadeFrame_ = -1;                // the crossfade's next frame, -1 before it begins
    bool endPending_ = false;           // an End marker stands at the ring position below
    std::uint64_t endRingPos_ = 0;
    // Set by the audio thread when the file has played out, cleared by a seek; the decoder
    // thread posts the end notice.
    std::atomic<bool> ended_{false};
};
