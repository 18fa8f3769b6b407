#pragma once
// Output devices of our own that play nothing: each open stream is a thread that pulls the
// callback at the device's rate, block by block on a steady clock, as a sound card would.
// Every engine runs on it headless (tests, machines without a sound card). It keeps the
// largest magnitude each device channel received, so that tests can see where sound went.
#include <QString>
#include <array>
#include <atomic>
#include <mutex>
#include <optional>

#include "platform/audio/AudioBackend.h"

class NullAudioBackend : public AudioBackend {
  public:
    static constexpr int kMaxChannels = 64;

    // One device "Null Output" with two channels, unless a list is given.
    NullAudioBackend();
    explicit NullAudioBackend(std::vector<AudioDeviceInfo> devices, int blockFrames = 512);

    std::vector<AudioDeviceInfo> outputDevices() override;
    std::uint32_t defaultOutputDevice() override;
    std::unique_ptr<AudioStream> openOutput(std::uint32_t deviceId, int channels, int sampleRate,
                                            AudioRenderCallback callback) override;

    // Replaces the device list (as if devices were plugged in or removed).
    void setDevices(std::vector<AudioDeviceInfo> devices);
    // The system's devices change, but the list shows them only after a rescan, as a backend
    // that reads its list at its start (PortAudio): until then the listing is not current, a
    // listed device the system no longer has (by ID) is neither present nor listed nor
    // opened, and one the list lacks is listed at the rescan.
    void setDevicesAtRescan(std::vector<AudioDeviceInfo> devices);
    void rescan() override;
    bool listingCurrent() override;
    bool devicePresent(std::uint32_t id) override;
    bool listedAtRescan(const QString& name) override;
    // Rescans so far.
    int rescans() const;

    // Largest magnitude received per channel of a device since the last reset.
    float channelPeak(std::uint32_t deviceId, int channel) const;
    // The longest run of frames in which every channel of the device was silent (exactly 0)
    // with sound before and after it, since the last reset: a hole in what was played.
    std::int64_t longestSilence(std::uint32_t deviceId) const;
    void resetPeaks();  // and the silences
    // Frames rendered on the device so far.
    std::int64_t framesRendered(std::uint32_t deviceId) const;
    // Streams opened on the device so far.
    int streamsOpened(std::uint32_t deviceId) const;
    // Holds the device still, as a sound server stopped by a signal is: its streams call back
    // no more and say they stand still, until it is let go and they play on.
    void holdStill(std::uint32_t deviceId, bool held);

    struct Meter {
        std::uint32_t deviceId = 0;
        std::array<std::atomic<float>, kMaxChannels> peaks{};
        std::atomic<std::int64_t> frames{0};
        std::atomic<std::int64_t> longestSilence{0};
        std::atomic<bool> silenceReset{false};  // the stream starts its count again
        std::atomic<int> opened{0};
        std::atomic<bool> heldStill{false};
        // Resets of the readings so far. A block is read into them only when no reset came
        // while it was mixed: a block mixed before a reset and read after it would put the
        // sound played before the reset into the readings after it.
        std::mutex readings;
        std::uint64_t resets = 0;
    };

  private:
    Meter* meterFor(std::uint32_t deviceId) const;
    Meter& meterMade(std::uint32_t deviceId);
    bool presentLocked(std::uint32_t id) const;

    mutable std::mutex mutex_;
    std::vector<AudioDeviceInfo> devices_;
    std::optional<std::vector<AudioDeviceInfo>> atRescan_;  // the system's, not listed yet
    int rescans_ = 0;
    int blockFrames_;
    std::vector<std::unique_ptr<Meter>> meters_;  // one per device ever opened, kept
};
