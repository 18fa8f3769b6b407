#pragma once
// The system's output devices through PortAudio (ALSA, and the sound server through its ALSA
// plug-in). Device IDs are PortAudio's device indexes plus one, valid until the next rescan.
// PortAudio reads its device list only when it starts, and starting it again stops every
// stream: the list is read again only when the sound cards' outputs changed.
#include "platform/audio/AlsaPlaybackDevices.h"
#include "platform/audio/AudioBackend.h"

class PortAudioBackend : public AudioBackend {
  public:
    PortAudioBackend();
    ~PortAudioBackend() override;

    bool ok() const { return initialised_; }  // false when PortAudio could not start

    std::vector<AudioDeviceInfo> outputDevices() override;
    std::uint32_t defaultOutputDevice() override;
    // ALSA's devices here are the sound server's, and a card it holds opens through it.
    bool playsThroughSoundServer() const override { return true; }
    std::unique_ptr<AudioStream> openOutput(std::uint32_t deviceId, int channels, int sampleRate,
                                            AudioRenderCallback callback) override;
    void rescan() override;
    // The sound cards' playback devices are compared with those there were when PortAudio
    // read its list: a microphone, a sound server's sink or source, comes and goes unseen.
    bool listingCurrent() override;
    bool devicePresent(std::uint32_t id) override;
    // A card's output ("<card name>: ... (hw:C,D)") that has come since the list was read.
    bool listedAtRescan(const QString& name) override;

  private:
    bool start();

    bool initialised_ = false;
    std::vector<alsadevices::PlaybackDevice> listedCards_;  // as PortAudio read its list
};
