#pragma once
// One file player of the engine: a decoder thread fills a lock-free ring with the file's
// frames; the device callback (or an offline render) pulls them through the signal chain:
// rate (SoundTouch: time stretch with pitch lock, variable speed without), the 32-band
// equaliser, the peak meter, a ramped output gain and the pan. The meter reads the track as
// the equaliser leaves it, before the deck's volume and pan: what it measures is the track's
// own loudness, whatever level the mixer plays it at (the cue level, a fade, the crossfader,
// the master volume), as the meters and the automatic gain that read it take the deck's level
// into account themselves. Every control is an atomic
// that any thread may set; the chain picks changes up at the next block. Seeks, loop wraps
// and the end of the file travel with the frames as markers, so the position is exact. A seek
// of a sounding player plays on from the frames it holds until the decoder has the new
// position's ready, which then take over under a short crossfade: a seek never leaves the
// output silent.
//
// Threads: the main thread (controls, queries), one loader thread (loadFile), the decoder
// thread, and the audio thread (render/mixInto). The audio thread never locks or allocates.
#include <QSize>
#include <QString>
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "platform/TimeSource.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/AudioLaws.h"
#include "platform/audio/AudioRingBuffer.h"
#include "platform/audio/GainRamp.h"
#include "platform/audio/GraphicEqualiser.h"
#include "platform/audio/HeardPlace.h"
#include "platform/audio/LevelMeter.h"
#include "platform/audio/NearUnityRate.h"
#include "platform/audio/SeekBridge.h"
#include "platform/audio/SpscQueue.h"

namespace soundtouch {
class SoundTouch;
}
class AudioDecoder;
class OutputCopy;

class AudioFilePlayer : public AudioEngineSource {
  public:
    static constexpr int kRate = 48000;
    static constexpr int kMaxBlock = 1024;
    static constexpr int kMaxMapChannels = 64;
    // A start (or a seek while playing) is heard once the decoder holds this much ahead (or
    // has reached the end): a device that opens takes a burst of blocks to fill its queue, and
    // a decoder held up by a busy machine meanwhile would leave a hole after the first frames.
    static constexpr std::size_t kStartAheadFrames = 8192;
    static_assert(kStartAheadFrames >= std::size_t(kMaxBlock), "a start holds a block at least");
    // How far short of its stated length a file's data may end and still read as its end:
    // the decoded length of a whole file and the length its header states differ by less.
    static constexpr std::int64_t kEndSlackFrames = kRate;
    // Time-pitch units: 1 keeps the pitch when the rate changes, 2 lets it follow the rate.
    static constexpr int kPitchLockUnit = 1;
    static constexpr int kVarispeedUnit = 2;
    // The slowest rate the rate stage plays (the range its buffers are grown for, as a
    // pitch-locked rate's): slower, the track stands still as at rate 0. At a rate of 0.0001 a
    // single block of the file stretched into minutes of sound and held the device's thread
    // for as long.
    static constexpr double kSlowestRate = 0.04;
    // Rates this close to 1 change the pitch by a third of a cent at most, far below what
    // anyone hears: they play through the rate stage alone, even with pitch lock.
    static constexpr double kInaudibleRateChange = 0.0002;
    // How the chain applies the rate: not at all (rate 1), by the time stretch (pitch lock),
    // by resampling with its anti-alias filter (variable speed), or by resampling alone
    // (a rate within kInaudibleRateChange of 1, where nothing reaches the alias band).
    enum StretchMode {
        kStretchBypass = 0,
        kStretchTempo = 1,
        kStretchRate = 2,
        kStretchNearUnity = 3
    };
    static int stretchModeFor(int unit, double rate);
    // Frames over which a change of stretch mode, and a seek while sounding, cross-fade.
    static constexpr int kModeFadeFrames = SeekBridge::kFadeFrames;

    AudioFilePlayer();
    ~AudioFilePlayer() override;
    AudioFilePlayer(const AudioFilePlayer&) = delete;
    AudioFilePlayer& operator=(const AudioFilePlayer&) = delete;

    // Loader thread, once: opens the file and starts decoding. False when it cannot play it.
    bool loadFile(const QString& path, int channels);
    // A movie without sound loads as silence as long as its pictures. Set before loadFile.
    void setSilenceForPictures(bool on) { silenceForPictures_.store(on); }
    // Makes a loadFile that is under way give up soon (a newer open replaced it).
    void cancelLoad() { cancel_.store(true); }
    bool loaded() const { return loaded_.load(std::memory_order_acquire); }
    QString file() const;
    QString loadError() const;
    double trackLength() const { return trackLength_.load(); }
    // The length the file states, more than trackLength where its data ends early.
    double statedLength() const { return statedLength_.load(); }
    // Its data ends more than a second before the length it states (a copy cut short, or data
    // that stopped decoding, also at its start): the track is as long as its sound.
    bool cutShort() const;
    // Its data stopped decoding while it played (a decode error, or an end of data well before
    // the length its open measured: the file was overwritten or cut after the open). The
    // track then ends where its sound stopped: trackLength becomes that point and
    // statedLength the length it had, so that it reads as cut short from there on.
    bool readStopped() const { return readStopped_.load(); }
    // The container's own estimate of the length (0 when it states none).
    double alternateLength() const { return alternateLength_.load(); }
    int sourceChannels() const { return sourceChannels_.load(); }
    // A movie's picture size as the loaded file's container states it (0 by 0 without).
    QSize pictureSize() const { return QSize(pictureWidth_.load(), pictureHeight_.load()); }

    // Transport.
    void play();
    // A seek after a pause starts from its own first frame, even before the device's next
    // block has heard the pause.
    void pause() {
        playing_.store(false);
        pauses_.fetch_add(1);
    }
    void reset() { resetRequests_.fetch_add(1); }  // clears the chain's filters and stretch
    bool playing() const override { return playing_.load(); }
    // It cannot be heard: its output stream ended (the sound server went) or stands still
    // (the sound server is held up), or no device would take it; it stands where it is until
    // its output takes sound again.
    bool outputLost() const;
    // When the sound it began to give at `started` went out of its device: `started`, or, when
    // its output stood still or was opened anew before that sound was heard, the moment the
    // output took sound again; none while that sound is still held, and until it is known
    // (AudioEngine::soundOut).
    std::optional<AudioStream::Steady> soundOutFrom(AudioStream::Steady started) const;
    // The decoder's end of stream has been played out (and nothing moved the position since):
    // the end of the item, also for a file whose length reads as 0.
    bool atEnd() const { return atEnd_.load(); }
    double currentTime() const;
    // The place of the track heard now while it plays: currentTime less the sound still queued
    // towards the device (the device plays what it is given a moment later), and currentTime
    // once all of it went out or while it stands. For what the operator reads and marks by
    // ear, not for timing the decks.
    double heardTime() const;
    // A seek has been asked for that the audio side has not taken yet.
    bool seekPending() const;
    // A seek also puts a loaded player on its device, paused (see play for which device).
    void setCurrentTime(double seconds);
    double timeRate() const { return rate_.load(); }
    void setTimeRate(double rate) { rate_.store(rate); }
    int timePitchUnit() const { return unit_.load(); }
    void setTimePitchUnit(int unit) { unit_.store(unit); }
    double pan() const { return pan_.load(); }
    void setPan(double pan) { pan_.store(static_cast<float>(pan)); }
    double outputVolume() const { return volume_.load(); }
    void setOutputVolume(double gain) { volume_.store(static_cast<float>(gain)); }
    bool looping() const { return looping_.load(); }
    // A loop's changes wake the decoder, which jumps back into a loop set behind it at once.
    void setLooping(bool on) {
        looping_.store(on);
        decoderSleep_.wake();
    }
    double loopIn() const { return loopIn_.load(); }
    void setLoopIn(double seconds) {
        loopIn_.store(seconds);
        decoderSleep_.wake();
    }
    double loopOut() const { return loopOut_.load(); }
    void setLoopOut(double seconds) {
        loopOut_.store(seconds);
        decoderSleep_.wake();
    }
    double meterLevel() const;  // dB, 0 = full scale
    double meterRms() const;    // dB
    void updateEQ(const audiolaws::EqGains& gains);
    audiolaws::EqGains eqGains() const;

    // Output routing: the device (0 = the default one) and the map of device channels to
    // player channels (0 left, 1 right, -1 none), one element per device channel.
    std::uint32_t currentDeviceID() const { return deviceId_.load(); }
    void setCurrentDeviceID(std::uint32_t id);
    std::vector<int> channelMap() const;  // empty when the device is unknown
    void setChannelMap(const std::vector<int>& map);
    // Device channels the map reaches: one past the highest it routes to (2 without a map).
    int routedChannels() const override;

    // A second output of what the player renders, before its volume and pan (the deck on
    // air in the headphones). Set once, before the player first plays; it outlives the
    // player's frames through the shared hold.
    void setOutputCopy(std::shared_ptr<OutputCopy> copy);

    // Offline use: never goes on a device; renderOffline pulls the chain directly, waiting
    // for the decoder, so tests and tools get the exact output.
    void setOffline(bool on) { offline_.store(on); }
    int renderOffline(float* stereo, int frames);
    // Frames decoded ahead and ready to play.
    std::size_t bufferedFrames() const;

    // Audio thread: renders one block of stereo (frames <= kMaxBlock).
    void render(float* stereo, int frames);
    // Audio thread: adds `frames` of this player into a device buffer through the map.
    void mixInto(float* out, int frames, int deviceChannels, AudioStream::Steady heardAt) override;

    // Engine notifications (under the engine's lock).
    void attachedByEngine(std::uint32_t deviceId, int channels) override;
    void detachedByEngine() override;

  private:
    enum class MarkerKind : std::uint8_t { Seek, Wrap, End };
    struct Marker {
        std::uint64_t ringPos = 0;
        std::int64_t frame = 0;
        std::uint32_t gen = 0;
        MarkerKind kind = MarkerKind::Seek;
    };

    // Puts the player on its device's stream (the default one when its own will not open).
    void placeOnDevice();
    void decodeLoop();
    // Decoder thread: the data ended at `frame`; true when that is well before the track's
    // length, which then ends there.
    bool stoppedShortAt(std::int64_t frame);
    void jumpBackIntoLoop();
    bool farEnoughAhead(bool loop, bool seekWaiting, std::uint64_t sinceSeek) const;
    int msToLoopEnd(std::int64_t loopOutFrame) const;
    bool pushMarker(const Marker& m);
    void sleepMs(int ms);
    bool processMarkers();
    int pull(float* dst, int frames);
    int runRateStage(float* out, int frames, std::int64_t& heardFrame);
    void resetRateStage();
    bool seekFramesReady() const;
    bool bridgeHandsOver(bool seeking, int frames) const;
    void finishSeek();
    void endSeek();
    void applyControls();
    void warmUpStretch();
    bool decoderIdle() const;  // nothing more to decode for the latest seek

    static constexpr std::uint64_t kFrameMask = (std::uint64_t(1) << 48) - 1;

    // Set before loaded_ is released, then read-only.
    std::unique_ptr<AudioDecoder> decoder_;
    mutable std::mutex fileMutex_;
    QString file_;
    QString loadError_;

    std::atomic<bool> loaded_{false};
    std::atomic<bool> cancel_{false};
    std::atomic<bool> quit_{false};
    // Cut with quit_, so that the player's release does not wait out the decoder's idle sleep;
    // woken by a seek and a loop's change, so that the decoder takes them at once.
    platform::SleepCut decoderSleep_;
    std::atomic<bool> offline_{false};
    std::atomic<bool> silenceForPictures_{false};
    std::atomic<double> trackLength_{0};
    std::atomic<double> statedLength_{0};
    std::atomic<bool> lengthFromBitRate_{false};
    std::atomic<bool> readStopped_{false};
    std::atomic<double> alternateLength_{0};
    std::atomic<int> sourceChannels_{0};
    std::atomic<int> pictureWidth_{0}, pictureHeight_{0};

    std::atomic<bool> playing_{false};
    std::atomic<std::uint32_t> pauses_{0};
    std::atomic<bool> atEnd_{false};
    std::atomic<double> rate_{1.0};
    std::atomic<int> unit_{kVarispeedUnit};
    std::atomic<float> pan_{0};
    std::atomic<float> volume_{1};
    std::atomic<bool> looping_{false};
    std::atomic<double> loopIn_{0};
    std::atomic<double> loopOut_{0};
    std::atomic<std::uint64_t> seekRequest_{0};  // generation << 48 | frame
    std::atomic<std::uint32_t> appliedGen_{0};
    std::atomic<std::int64_t> position_{0};  // frames, published by the audio side
    // The decoder reached the end for seek generation idleGen_ - 1 (0: not idle).
    std::atomic<std::uint32_t> idleGen_{0};
    std::atomic<bool> stretchReady_{false};  // the loader thread has warmed the stretcher
    std::atomic<std::uint32_t> resetRequests_{0};
    std::array<std::atomic<float>, audiolaws::kEqBands> eqGains_{};
    std::atomic<std::uint32_t> eqGen_{0};

    std::atomic<std::uint32_t> deviceId_{0};
    std::atomic<bool> attached_{false};
    std::atomic<int> attachedChannels_{0};
    std::array<std::atomic<int>, kMaxMapChannels> map_{};
    std::atomic<int> mapSize_{-1};  // -1: never set, left and right on the first two

    std::shared_ptr<OutputCopy> copy_;  // set before the audio side runs, then read-only
    HeardPlace heard_;                  // the blocks given to the device and when they go out

    AudioRingBuffer ring_;
    SpscQueue<Marker, 64> markers_;
    std::thread decodeThread_;

    // Audio-thread state.
    SeekBridge bridge_;  // what a sounding player plays on from while it seeks
    std::unique_ptr<soundtouch::SoundTouch> stretch_;
    GraphicEqualiser eq_;
    GainRamp ramp_;
    LevelMeter meter_;
    std::int64_t consumed_ = 0;  // source frame of the next frame in the ring
    bool endSeen_ = false;
    bool ended_ = false;
    bool sounding_ = false;             // the last block played (so gain changes ramp)
    std::int64_t blockFrom_ = 0;        // the position as the last block began
    std::uint32_t soundingPauses_ = 0;  // pauses_ as the last block played
    bool stillSounding() const;         // sounding_, and no pause since
    bool usesStretcher() const;
    // The stretcher's input and output, counting the output still owed for the file's frames
    // put in (the stretcher holds some of them back until more input follows).
    void clearStretch();
    void feedStretch(const float* frames, int n);
    int receiveStretch(float* out, int frames);
    // At the end of the file: silence after the last frame pushes the held frames out.
    void padStretchAtEnd(int frames);
    void keepFadeTail();
    int mixFadeTail(float* out, int frames);  // returns the frames it mixed into
    // The source frames the rate stage has taken in but not played out yet.
    double heldByRateStage() const;
    // The source frame the fade tail of the time stretch starts at, near `heard`.
    std::int64_t tailInSource(std::int64_t heard) const;
    // The frames pulled are kept, by their source frame, so that a change of the rate stage's
    // mode can play again from the frame heard last: the new mode goes on where the old one
    // stood, under the old one's fade, rather than after all it held (with a stretch, tens of
    // milliseconds of the track passed over).
    void keepPulled(const float* frames, int n);
    void playAgainFrom(std::int64_t heard);
    int pullKept(float* dst, int frames);

    int stretchMode_ = 0;  // a StretchMode
    double stretchRate_ = 1;
    double stretchOwed_ = 0;  // output frames the stretcher owes for what it was given
    // The source frame the stretcher's output has reached: the first frame put in after a
    // clear, moved on by each frame taken out at the rate it plays. What it holds is read from
    // this, not from its buffers: they hold its overlap and its filter's frames besides, and
    // their count read some 8 to 12 ms long at every rate, so that a change of mode went back
    // by as much and the position stood as far behind what was heard.
    double stretchHeard_ = 0;
    bool stretchFresh_ = true;  // nothing was put in since the last clear
    // The last output of the chain before a change of stretch mode, faded out under the
    // first output after it, so that the change does not click.
    NearUnityRate nearUnity_;
    std::vector<float> fadeTail_;
    int fadeTailFrames_ = 0;
    int fadePlayed_ = 0;
    std::vector<float> pulled_;      // the last frames pulled, at their source frame's place
    std::int64_t pulledFrom_ = 0;    // pulled_ holds every source frame from here on...
    std::int64_t pulledUntil_ = 0;   // ...to here (consumed_, or beyond while playing again)
    std::int64_t playingAgain_ = 0;  // frames of pulled_ to pull again before the ring's
    std::uint32_t appliedEqGen_ = 0;
    std::uint32_t appliedResets_ = 0;
    std::vector<float> pullBuf_;
    std::vector<float> mixBuf_;
};
