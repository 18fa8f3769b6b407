#pragma once
// The system's output devices through PortAudio (ALSA, and the sound server through its ALSA
// plug-in). Device IDs are PortAudio's device indexes plus one, valid until the next rescan.
#include "platform/audio/AudioBackend.h"

class PortAudioBackend : public AudioBackend {
  public:
    PortAudioBackend();
    ~PortAudioBackend() override;

    bool ok() const { return initialised_; }  // false when PortAudio could not start

    std::vector<AudioDeviceInfo> outputDevices() override;
    std::uint32_t defaultOutputDevice() override;
    std::unique_ptr<AudioStream> openOutput(std::uint32_t deviceId, int channels, int sampleRate,
                                            AudioRenderCallback callback) override;
    void rescan() override;

  private:
    bool initialised_ = false;
};
