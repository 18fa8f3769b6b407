#pragma once
// The one interface through which the program plays media. Every engine implements all 30
// operations; callers never know which engine they talk to. Units: seconds (double) for
// positions, durations and selections; rate as a ratio (1 = normal); volume 0..255;
// balance -128..128; equaliser bass, treble, mid -1024..1024 (0 flat); levels 0..255.
// All operations are called on the main thread.
#include <QFileInfo>
#include <QString>
#include <chrono>
#include <cstdint>
#include <optional>

class MyPlayer {
  public:
    virtual ~MyPlayer();

    virtual std::int64_t baseHeight() = 0;
    virtual std::int64_t baseWidth() = 0;
    virtual std::int64_t dbRecord() = 0;
    virtual void getBassAndTreble(std::int64_t& bass, std::int64_t& treble, std::int64_t& mid) = 0;
    virtual std::int64_t getControllerHeight() = 0;
    virtual double GetDuration() = 0;
    virtual double GetPosition() = 0;
    virtual double GetRate() = 0;
    virtual double GetSelectionLength() = 0;
    virtual double GetSelectionStart() = 0;
    virtual void GetSoundLevelMeterInfo(std::int64_t& left, std::int64_t& right) = 0;
    virtual std::int64_t getVolume() = 0;
    virtual bool isLooping() = 0;
    virtual bool isPitchLocked() = 0;
    virtual bool isPlaying() = 0;
    // No file (an empty QFileInfo) with record 0 and false unloads the player.
    virtual void OpenFile(const QFileInfo& file, std::int64_t record, bool pitchLock) = 0;
    virtual void Play() = 0;
    virtual void setBalance(std::int64_t balance) = 0;
    virtual void setBassAndTreble(std::int64_t bass, std::int64_t treble, std::int64_t mid) = 0;
    virtual void SetLooping(bool on) = 0;
    virtual void SetOutput(const QString& role, std::int64_t channel) = 0;
    virtual void setPitchLock(bool on) = 0;
    virtual void SetPlaySelection(bool on) = 0;
    virtual void SetPosition(double seconds) = 0;
    virtual void SetRate(double rate) = 0;
    virtual void SetSelectionLength(double seconds) = 0;
    virtual void SetSelectionNone() = 0;
    virtual void SetSelectionStart(double seconds) = 0;
    virtual void setVolume(std::int64_t volume) = 0;
    virtual void Stop() = 0;

    // The player cannot be heard now: the output it plays on ended (the sound server went),
    // stands still (the sound server is held up) or no device would take it. It stands where
    // it is until the output takes sound again. An
    // engine whose sound leaves through another program answers false.
    virtual bool outputLost() { return false; }
    // The place of the track heard now: GetPosition less the sound its output still holds
    // queued (a device plays what it is given a moment later). What the deck's clock and
    // waveform show and what a mark set by ear takes; the decks' timing goes by GetPosition,
    // as the next deck's sound passes through the same queue. An engine that cannot tell
    // answers GetPosition.
    virtual double HeardPosition() { return GetPosition(); }
    // When the sound it began at `started` went out of its output: `started`, or, when the
    // output stood still or was opened anew before that sound was heard, the moment it took
    // sound again; none while that sound is still held, and until that is known (within a
    // second of `started`). On the program's steady clock (platform::steadyNow), which no
    // setting of the date and time moves. An engine that cannot tell answers `started`.
    using Steady = std::chrono::steady_clock::time_point;
    virtual std::optional<Steady> soundOutFrom(Steady started) { return started; }

    // The length the open file states where its data ends more than a second before it (a
    // copy cut short): GetDuration then gives where its sound ends, and the track ends there.
    // 0 for a whole file, and from an engine that cannot tell.
    virtual double statedLengthWhenCut() { return 0; }
    // Its file stopped decoding while it played (overwritten or damaged since the open): it is
    // at its end where its sound stopped (GetDuration), statedLengthWhenCut gives the length it
    // had, and the file cannot be read on from there. False from an engine that cannot tell.
    virtual bool readStopped() { return false; }
    // A copy of the player's sound on a second output role and channel pair, at a volume of
    // its own, while the player plays on where it plays: the deck on air heard in the
    // headphones without leaving the air. An empty role ends the copy. An engine that cannot
    // play on two outputs at once answers false and plays on as before.
    virtual bool SetCopyOutput(const QString& /*role*/, std::int64_t /*channel*/) { return false; }
    // The copy's volume (0..255, as setVolume's).
    virtual void setCopyVolume(std::int64_t /*volume*/) {}
};
