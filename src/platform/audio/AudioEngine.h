#pragma once
// The engine's output side: one stream per device in use, the players on a device mixed in
// that stream's callback (each through its own channel map). The callback reads a fixed
// table of player players and never locks or allocates; attaching and detaching happen on
// the caller's thread under the engine's own lock, and detaching waits until no callback
// still holds the player.
#include <QString>
#include <array>
#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/audio/AudioBackend.h"

// What a device stream mixes: a player of the engine. The callback calls mixInto on the audio
// thread; attachedByEngine and detachedByEngine come under the engine's lock.
class AudioEngineSource {
  public:
    virtual ~AudioEngineSource();
    // Adds `frames` of the source into a device buffer of `deviceChannels` interleaved floats.
    virtual void mixInto(float* out, int frames, int deviceChannels) = 0;
    virtual void attachedByEngine(std::uint32_t deviceId, int channels) = 0;
    virtual void detachedByEngine() = 0;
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

    // After the system's devices changed: closes the streams, lists the devices again and
    // puts every attached player back on a device of the same name (or the default one).
    void reopenDevices();

  private:
    AudioEngine() = default;
    struct DeviceStream {
        std::uint32_t deviceId = 0;
        QString name;
        int channels = 0;
        std::unique_ptr<AudioStream> stream;
        std::array<std::atomic<AudioEngineSource*>, kMaxPlayersPerDevice> players{};
        std::atomic<int> inCallback{0};
        std::atomic<std::uint64_t> callbacks{0};
        void render(float* out, int frames, int channels);
    };
    AudioBackend& backendLocked();
    DeviceStream* streamFor(std::uint32_t deviceId);
    void detachLocked(AudioEngineSource* player);
    static void waitForCallback(DeviceStream& s);

    std::recursive_mutex mutex_;
    std::unique_ptr<AudioBackend> backend_;
    std::vector<std::unique_ptr<DeviceStream>> streams_;
};
