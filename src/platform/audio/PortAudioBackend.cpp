#include "platform/audio/PortAudioBackend.h"

#include <portaudio.h>

#include <algorithm>
#include <cstring>

namespace {

class PortAudioStream : public AudioStream {
  public:
    PortAudioStream(AudioRenderCallback callback, int channels)
        : callback_(std::move(callback)), channels_(channels) {}
    ~PortAudioStream() override {
        if (stream_) {
            Pa_StopStream(stream_);
            Pa_CloseStream(stream_);
        }
    }
    bool open(PaDeviceIndex device, int sampleRate) {
        PaStreamParameters out{};
        out.device = device;
        out.channelCount = channels_;
        out.sampleFormat = paFloat32;
        out.suggestedLatency = Pa_GetDeviceInfo(device)->defaultLowOutputLatency;
        if (Pa_OpenStream(&stream_, nullptr, &out, sampleRate, paFramesPerBufferUnspecified,
                          paNoFlag, &PortAudioStream::onAudio, this) != paNoError) {
            stream_ = nullptr;
            return false;
        }
        if (Pa_StartStream(stream_) != paNoError) {
            Pa_CloseStream(stream_);
            stream_ = nullptr;
            return false;
        }
        return true;
    }

  private:
    static int onAudio(const void*, void* output, unsigned long frames,
                       const PaStreamCallbackTimeInfo*, PaStreamCallbackFlags, void* user) {
        auto* self = static_cast<PortAudioStream*>(user);
        auto* out = static_cast<float*>(output);
        std::memset(out, 0, frames * self->channels_ * sizeof(float));
        try {
            self->callback_(out, int(frames), self->channels_);
        } catch (...) {
            std::memset(out, 0, frames * self->channels_ * sizeof(float));
        }
        return paContinue;
    }

    AudioRenderCallback callback_;
    int channels_;
    PaStream* stream_ = nullptr;
};

}  // namespace

PortAudioBackend::PortAudioBackend() { initialised_ = Pa_Initialize() == paNoError; }

PortAudioBackend::~PortAudioBackend() {
    if (initialised_) Pa_Terminate();
}

std::vector<AudioDeviceInfo> PortAudioBackend::outputDevices() {
    std::vector<AudioDeviceInfo> list;
    if (!initialised_) return list;
    const int count = Pa_GetDeviceCount();
    for (int i = 0; i < count; ++i) {
        const PaDeviceInfo* info = Pa_GetDeviceInfo(i);
        if (!info || info->maxOutputChannels < 1) continue;
        list.push_back(
            {std::uint32_t(i + 1), QString::fromUtf8(info->name), info->maxOutputChannels});
    }
    return list;
}

std::uint32_t PortAudioBackend::defaultOutputDevice() {
    if (!initialised_) return 0;
    const PaDeviceIndex d = Pa_GetDefaultOutputDevice();
    return d == paNoDevice ? 0 : std::uint32_t(d + 1);
}

std::unique_ptr<AudioStream> PortAudioBackend::openOutput(std::uint32_t deviceId, int channels,
                                                          int sampleRate,
                                                          AudioRenderCallback callback) {
    if (!initialised_ || deviceId == 0 || int(deviceId) > Pa_GetDeviceCount()) return nullptr;
    const PaDeviceIndex index = PaDeviceIndex(deviceId - 1);
    const PaDeviceInfo* info = Pa_GetDeviceInfo(index);
    if (!info || info->maxOutputChannels < 1) return nullptr;
    auto stream = std::make_unique<PortAudioStream>(std::move(callback),
                                                    std::min(channels, info->maxOutputChannels));
    if (!stream->open(index, sampleRate)) return nullptr;
    return stream;
}

void PortAudioBackend::rescan() {
    // PortAudio lists devices only when it starts.
    if (initialised_) Pa_Terminate();
    initialised_ = Pa_Initialize() == paNoError;
}
