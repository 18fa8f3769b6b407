#pragma once
// The one holder of the microphone play-through (never shown): the connection between the
// devices chosen in the Devices page's microphone pop-ups, started and stopped by the
// talk-over, restarted on the new devices when a choice changes while it runs, and stopped
// when the program quits. A connection is made again only when the chosen devices changed;
// while it runs the system is kept from sleeping for idleness. Main thread only.
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class MicChoices;
class MicPassThrough;

class MicRecord {
  public:
    static MicRecord& instance();

    // Told, once the operator has been told why, when a stop left the microphone live (the
    // sound server refused the unload or did not answer, and kept the loopback): whatever
    // asked for the stop (the talk-over, a change of devices), the talk-over follows it.
    using StillLive = std::function<void()>;
    void setStillLive(StillLive stillLive) { stillLive_ = std::move(stillLive); }
    bool hasStillLive() const { return bool(stillLive_); }

    void CAPlayThruStart();
    // The last start found "None" chosen as the input: no microphone went on air.
    bool noMicrophoneChosen() const { return noMicrophone_; }
    void CAPlayThruStop();
    // The sound server is back after it had gone: a running pass-through is made again.
    void SoundServerReturned();
    void DeviceChanged();
    // The track transition's note of a new track: the tick count when it started.
    void StartedNextTrack();
    std::int64_t RecordingOffsetTicks() const { return recordingOffsetTicks_; }

    void setChoices(MicChoices* choices) { choices_ = choices; }
    MicChoices* choices() const { return choices_; }
    // Replaces the connection (tests); the running one is stopped first.
    void setPassThrough(std::unique_ptr<MicPassThrough> passThrough);
    bool running() const;

    // How long the quit waits for the loopback's unload.
    static constexpr int kQuitUnloadMs = 10000;

  private:
    MicRecord();
    ~MicRecord();
    // Says a connection failure once the handling that met it has finished.
    static void tell(const QString& message);

    MicChoices* choices_ = nullptr;
    StillLive stillLive_;
    std::unique_ptr<MicPassThrough> a_;
    std::int64_t recordingOffsetTicks_ = 0;
    bool made_ = false;  // a connection exists for micIn_/micOut_
    bool noMicrophone_ = false;
    std::optional<QString> micIn_, micOut_;
};
