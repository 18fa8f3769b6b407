#pragma once
// Output devices and streams as the engine sees them. A backend lists the devices and opens
// one output stream on a device; the stream calls back on its own thread for interleaved
// float frames until it is destroyed. The callback must not lock, allocate or block.
#include <QString>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

struct AudioDeviceInfo {
    std::uint32_t id = 0;  // never 0: 0 means "the default device"
    QString name;
    int outputChannels = 0;
};

// out: frames x channels interleaved floats, to be filled (it arrives zeroed).
using AudioRenderCallback = std::function<void(float* out, int frames, int channels)>;

class AudioStream {
  public:
    using Steady = std::chrono::steady_clock::time_point;
    // A stretch in which a stream that played took no sound: from its last callback before
    // it to its first after it, on the program's steady clock (platform::steadyNow).
    struct Stand {
        Steady from, to;
    };
    // A stream past its start whose callbacks stop this long stands still (stalled()).
    static constexpr std::chrono::milliseconds kStandsAfter{750};

    virtual ~AudioStream();  // stops the stream; no callback runs after it returns
    // The stream ended by itself: its device or the sound server went, and no callback
    // comes any more (a stream is never started again; it is opened anew).
    virtual bool stopped() const { return false; }
    // The stream is open but its device has taken no sound for a while (the sound server is
    // held up): no callback comes, and what plays on it stands where it is until the device
    // takes sound again. Not an end: the stream goes on by itself.
    virtual bool stalled() const { return false; }
    // Its last callback, on the program's steady clock; none before the first.
    virtual std::optional<Steady> lastCallback() const { return std::nullopt; }
    // Its latest stand once past its start, over when its callbacks came again; none while it
    // never stood.
    virtual std::optional<Stand> lastStand() const { return std::nullopt; }
    // How long its sound stays queued towards the device before the device plays it.
    virtual std::chrono::nanoseconds queued() const { return {}; }
};

class AudioBackend {
  public:
    virtual ~AudioBackend();
    // Devices with output channels, in the backend's order. A device of the list that the
    // system no longer has is left out (a backend that reads its list only at its start keeps
    // the IDs of the others as they are): nothing is routed to a device that cannot play.
    virtual std::vector<AudioDeviceInfo> outputDevices() = 0;
    virtual std::uint32_t defaultOutputDevice() = 0;  // 0 when there is none
    // Its outputs play through the sound server (held up, it holds their opens with it).
    virtual bool playsThroughSoundServer() const { return false; }
    // Opens an output on the device at `sampleRate`; nullptr when it cannot.
    virtual std::unique_ptr<AudioStream> openOutput(std::uint32_t deviceId, int channels,
                                                    int sampleRate,
                                                    AudioRenderCallback callback) = 0;
    // Lists the devices again (after the system's set of devices changed). No stream of this
    // backend may be open.
    virtual void rescan() {}
    // Whether outputDevices() still lists the system's output devices, asked without touching
    // an open stream. A backend that reads its list only at its start (PortAudio) compares the
    // system's devices now with those it read; its list is brought up to date by rescan().
    virtual bool listingCurrent() { return true; }
    // Whether a listed device is still there now (one that went no longer plays).
    virtual bool devicePresent(std::uint32_t id);
    // Whether the system has a device of this name that outputDevices() lacks until rescan()
    // lists it (one that came since the list was read), asked without touching a stream.
    virtual bool listedAtRescan(const QString& name);
};
