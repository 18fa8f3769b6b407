#pragma once
// The engine's output side: one stream per device in use, the players on a device mixed in
// that stream's callback (each through its own channel map). The callback reads a fixed
// table of players and never locks or allocates; attaching and detaching happen on the
// caller's thread under the engine's own lock, and detaching waits until no callback still
// holds the player. A stream carries the channels its routing needs (what its players'
// maps reach and what the outputs reserved on the device), not every channel the device
// offers: a sound server down-mixes a 32-channel stream into its stereo sink, lower and
// muddier.
#include <QString>
#include <QStringList>
#include <array>
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/audio/AudioBackend.h"

// What a device stream mixes: a player of the engine. The callback calls mixInto on the audio
// thread; attachedByEngine and detachedByEngine come under the engine's lock.
class AudioEngineSource {
  public:
    virtual ~AudioEngineSource();
    // Adds `frames` of the source into a device buffer of `deviceChannels` interleaved floats,
    // whose first frame goes out of the device at `heardAt` (the program's steady clock).
    virtual void mixInto(float* out, int frames, int deviceChannels,
                         AudioStream::Steady heardAt) = 0;
    virtual void attachedByEngine(std::uint32_t deviceId, int channels) = 0;
    virtual void detachedByEngine() = 0;
    // The device channels the source's routing reaches (a stream carries at least these).
    virtual int routedChannels() const = 0;
    // The source is sounding now (a stream with a sounding source is never reopened).
    virtual bool playing() const = 0;
};

class AudioEngine {
  public:
    static constexpr int kSampleRate = 48000;
    static constexpr int kMaxPlayersPerDevice = 16;

    static AudioEngine& instance();

    // Installs the device backend, closing every open stream first (the players on them are
    // detached and go back on the new backend's devices at their next play).
    void setBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& backend();

    // The output devices, in the backend's order.
    std::vector<AudioDeviceInfo> outputDevices();
    // Output channels of a device (0: the default device); 0 when unknown.
    int deviceChannels(std::uint32_t deviceId);
    // The device ID a player's device ID 0 stands for.
    std::uint32_t resolveDevice(std::uint32_t deviceId);

    // Puts a player on a device's stream (opening it); false when the device cannot play.
    bool attach(AudioEngineSource* player, std::uint32_t deviceId);
    void detach(AudioEngineSource* player);
    // Puts a player on its device's stream, or on the default device's when its own will not
    // open. A player that neither takes is kept waiting, and put there once an output opens
    // again (restoreOutputs); false then.
    bool place(AudioEngineSource* player, std::uint32_t deviceId);

    // A device stream ended by itself (its device or the sound server went): its players stay
    // on it, standing where they were, until it is opened again. True while one has ended.
    bool streamsStopped();
    // A device stream stands still (the sound server is held up and takes no sound): its
    // players stand where they were and play on from there once it takes sound again; it is
    // not opened again. True while one stands.
    bool streamsStalled();
    // The player cannot be heard: its stream ended or stands still, or no device would take
    // it.
    bool cannotPlay(const AudioEngineSource* player);
    // When the sound the player began to give at `started` (the program's steady clock) went
    // out of its device: `started`, or, when its stream stood still or was opened anew before
    // that sound could go out (it was still queued towards the device, or not given to it
    // yet), the moment the stream took sound again. None while the stream stands or has
    // ended (the sound still held) or the player waits for a device, and until the stream has
    // played past `started` long enough for a stand to show. A player on no stream answers
    // `started`.
    std::optional<AudioStream::Steady> soundOut(const AudioEngineSource* player,
                                                AudioStream::Steady started);
    // Opens every ended stream again in place, its players playing on from where they stood,
    // and puts the waiting players on their devices; true once none is left out. A stream
    // that will not open yet (the server is not back) is tried again at the next call.
    bool restoreOutputs();

    // After the system's devices changed: only what changed is reopened. The stream of a
    // device that went closes, and its players go to a device of the same name (or the
    // default one); every other stream plays on, untouched (an input device plugged in
    // changes no output). A device list that the backend can only read again by stopping
    // every stream (PortAudio) is read once nothing sounds: the streams close, the devices
    // are listed again and every player goes back on a device of the same name. Until then
    // the list stays as it was and this answers false: call it again later. `wanted` names
    // the devices the outputs are set to: when one of them has come, the list is read at
    // once, sounding or not, so that the outputs can go back on it.
    bool reopenDevices(const QStringList& wanted = {});
    // A new device list waits for a moment when nothing sounds.
    bool relistPending();
    // Asked before each device stream opens: the sound server answers now. A server held up
    // takes the open and never answers it, and the caller (the main thread: the window, the
    // watches) would stand with it; the stream is then left as one that would not open, its
    // players waiting, and tried again at the next restoreOutputs. Only a backend that plays
    // through the sound server asks. Empty: always.
    void setServerAnswers(std::function<bool()> serverAnswers);

    // A player's channel map changed: its device's stream grows when the map reaches past it.
    void routingChanged(AudioEngineSource* player);
    // The outputs route `channels` channels to the device of that name ("": the default
    // device), so that its stream opens with them before a second output plays there. A
    // stream already open grows only while nothing on it plays (at this call or a later one),
    // or when a player routes there.
    void reserveChannels(const QString& deviceName, int channels);
    // Channels of the device's open stream; 0 when none is open.
    int streamChannels(std::uint32_t deviceId);

  private:
    AudioEngine() = default;
    struct DeviceStream {
        std::uint32_t deviceId = 0;
        QString name;
        int deviceChannels = 0;  // what the device offers
        int channels = 0;        // what the stream carries
        std::unique_ptr<AudioStream> stream;
        std::array<std::atomic<AudioEngineSource*>, kMaxPlayersPerDevice> players{};
        std::atomic<int> inCallback{0};
        std::atomic<std::uint64_t> callbacks{0};
        // The stream opened anew (it ended, or carries more channels): what the old one held
        // queued was never heard, and its players go on in the new one from where they stood.
        // `reopened` runs from the old stream's last callback to the new one's opening;
        // `goneSince` is that last callback while no new one has opened.
        std::optional<AudioStream::Stand> reopened;
        std::optional<AudioStream::Steady> goneSince;
        std::chrono::nanoseconds queued{};  // what the stream keeps queued, as it opened
        void render(float* out, int frames, int channels);
        // Ended by itself, or not open again since.
        bool ended() const { return !stream || stream->stopped(); }
        bool stalled() const { return !ended() && stream->stalled(); }
        bool holds(const AudioEngineSource* player) const;
    };
    struct Waiting {
        AudioEngineSource* player;
        std::uint32_t deviceId;
    };
    AudioBackend& backendLocked();
    DeviceStream* streamFor(std::uint32_t deviceId, int channels);
    int channelsNeeded(const DeviceStream& s, int atLeast = 0);
    bool openStream(DeviceStream& s, int channels);
    void fitChannels(DeviceStream& s);
    // Takes the player off its stream; a stream left without players closes, except `keep`.
    void detachLocked(AudioEngineSource* player, const DeviceStream* keep = nullptr);
    static void waitForCallback(DeviceStream& s);
    struct Placement {
        AudioEngineSource* player;
        QString deviceName;
    };
    // Closes the stream and hands back its players, detached from it.
    static void closeStream(DeviceStream& s, std::vector<Placement>& players);
    // Puts each player on the device of its name, or the default device.
    void place(const std::vector<Placement>& players);
    bool anySounding() const;
    // Opens the ended streams again and places the waiting players (under the lock).
    void restoreLocked();
    // One of the named devices has come and is listed once the list is read again.
    bool wantedDeviceCame(const QStringList& wanted);

    std::recursive_mutex mutex_;
    std::unique_ptr<AudioBackend> backend_;
    std::vector<std::unique_ptr<DeviceStream>> streams_;
    std::map<QString, int> reserved_;  // channels the outputs route, by case-folded device name
    std::vector<Waiting> waiting_;     // players no device would take
    std::function<bool()> serverAnswers_;
    bool relistPending_ = false;
};
