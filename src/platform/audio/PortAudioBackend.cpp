#include "platform/audio/PortAudioBackend.h"

#include <pa_linux_alsa.h>
#include <portaudio.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstring>

#include "platform/TimeSource.h"
#include "platform/audio/AudioLibraryMessages.h"
#include "platform/audio/AudioLog.h"
#include "platform/audio/CallbackTimes.h"

namespace {

// A playout device buffer, not a live instrument's: 200 ms of sound stays queued in the
// device, so a callback that comes late on a busy machine (the scheduler, a page fault, a
// burst of another program) is covered many times over, as the sound server's other
// clients (media players, ffmpeg) are by theirs. It costs no timing between decks: the
// engine's positions run ahead of what is heard by the same queue for every player on the
// device, so segues and fades keep their places; only a hand on a control (a fader, pause)
// is heard that much later. Callbacks stay short (512 frames, as the null device's), so the
// position moves in small steps and a deck started mid-queue enters within 11 ms.
constexpr double kPlayoutLatencySeconds = 0.2;
constexpr unsigned long kBlockFrames = 512;

// A stream just started fills its queue at once, in a burst of callbacks, and then waits until
// its device starts to play it: over the sound server's ALSA plug-in, that first wait lasts
// about 1.6 s. Until the callbacks go on past twice that burst, the stream counts as starting.
constexpr std::chrono::milliseconds kStartingFor{2000};

class PortAudioStream : public AudioStream {
  public:
    PortAudioStream(AudioRenderCallback callback, int channels, QString name)
        : callback_(std::move(callback)), channels_(channels), name_(std::move(name)) {}
    ~PortAudioStream() override {
        if (!stream_) return;
        qCDebug(lcAudio, "closing \"%s\"", qUtf8Printable(name_));
        closing_.store(true);
        // At once: a stream closes when its players left or its device went, and waiting for
        // its queue to play out would hold the caller (the main thread) that long.
        Pa_AbortStream(stream_);
        Pa_CloseStream(stream_);
        if (const int n = underruns_.load())
            qCWarning(lcAudio, "the output \"%s\" ran dry %d times", qUtf8Printable(name_), n);
    }
    bool open(PaDeviceIndex device, int sampleRate) {
        const PaDeviceInfo* info = Pa_GetDeviceInfo(device);
        PaStreamParameters out{};
        out.device = device;
        out.channelCount = channels_;
        out.sampleFormat = paFloat32;
        out.suggestedLatency = std::max(kPlayoutLatencySeconds, info->defaultHighOutputLatency);
        // A device that refuses the block size gets the one it likes, with the same queue.
        for (const unsigned long block :
             {kBlockFrames, static_cast<unsigned long>(paFramesPerBufferUnspecified)}) {
            if (Pa_OpenStream(&stream_, nullptr, &out, sampleRate, block, paNoFlag,
                              &PortAudioStream::onAudio, this) == paNoError)
                break;
            stream_ = nullptr;
        }
        if (!stream_) return false;
        // PortAudio over ALSA ends the stream's thread when its device fails (the sound
        // server that the ALSA plug-in plays to has gone): the stream then tells so here,
        // and neither calls back nor plays again.
        Pa_SetStreamFinishedCallback(stream_, &PortAudioStream::onFinished);
        const PaHostApiInfo* api = Pa_GetHostApiInfo(info->hostApi);
        // The callback thread asks for real-time priority where the system grants it (a
        // member of the audio group, rtkit); elsewhere it runs as before.
        if (api && api->type == paALSA) PaAlsa_EnableRealtimeScheduling(stream_, 1);
        if (const PaStreamInfo* s = Pa_GetStreamInfo(stream_)) {
            startBurst_ = 2 * int(std::ceil(s->outputLatency * sampleRate / kBlockFrames)) + 4;
            queued_ = std::chrono::duration_cast<std::chrono::nanoseconds>(
                std::chrono::duration<double>(s->outputLatency));
        }
        startedAt_ = platform::steadyNow();
        if (Pa_StartStream(stream_) != paNoError) {
            Pa_CloseStream(stream_);
            stream_ = nullptr;
            return false;
        }
        if (const PaStreamInfo* s = Pa_GetStreamInfo(stream_))
            qCDebug(lcAudio, "opened \"%s\": %d channels, %.0f ms queued", qUtf8Printable(name_),
                    channels_, s->outputLatency * 1000);
        return true;
    }

    bool stopped() const override { return stopped_.load(); }
    bool stalled() const override {
        if (stopped_.load()) return false;
        const std::optional<Steady> last = times_.last();
        const Steady heard =
            started() && last ? *last : startedAt_ + std::chrono::nanoseconds(kStartingFor);
        return platform::steadyNow() - heard > kStandsAfter;
    }
    // Callbacks come every few milliseconds while the device plays: a pause of them is a
    // device (the sound server) that takes no sound.
    std::optional<Steady> lastCallback() const override { return times_.last(); }
    std::optional<Stand> lastStand() const override { return times_.lastStand(); }
    std::chrono::nanoseconds queued() const override { return queued_; }

  private:
    bool started() const { return callbacks_.load(std::memory_order_relaxed) > startBurst_; }
    static void onFinished(void* user) {
        auto* self = static_cast<PortAudioStream*>(user);
        if (!self->closing_.load()) self->stopped_.store(true);
    }
    static int onAudio(const void*, void* output, unsigned long frames,
                       const PaStreamCallbackTimeInfo*, PaStreamCallbackFlags flags, void* user) {
        auto* self = static_cast<PortAudioStream*>(user);
        auto* out = static_cast<float*>(output);
        self->times_.called(platform::steadyNow(), self->started());
        self->callbacks_.fetch_add(1, std::memory_order_relaxed);
        if (flags & paOutputUnderflow) self->underruns_.fetch_add(1, std::memory_order_relaxed);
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
    QString name_;
    PaStream* stream_ = nullptr;
    std::atomic<int> underruns_{0};
    std::atomic<bool> closing_{false};  // our own abort, not the device's end
    std::atomic<bool> stopped_{false};
    // Set before the first callback.
    Steady startedAt_{};
    int startBurst_ = 64;
    std::chrono::nanoseconds queued_{};
    CallbackTimes times_;
    std::atomic<std::int64_t> callbacks_{0};
};

bool startPortAudio() {
    audiolibrarymessages::install();
    return Pa_Initialize() == paNoError;
}

}  // namespace

PortAudioBackend::PortAudioBackend() { initialised_ = start(); }

bool PortAudioBackend::start() {
    listedCards_ = alsadevices::playbackDevices();
    return startPortAudio();
}

PortAudioBackend::~PortAudioBackend() {
    if (initialised_) Pa_Terminate();
}

std::vector<AudioDeviceInfo> PortAudioBackend::outputDevices() {
    std::vector<AudioDeviceInfo> list;
    if (!initialised_) return list;
    const auto now = alsadevices::playbackDevices();
    const int count = Pa_GetDeviceCount();
    for (int i = 0; i < count; ++i) {
        const PaDeviceInfo* info = Pa_GetDeviceInfo(i);
        if (!info || info->maxOutputChannels < 1) continue;
        const QString name = QString::fromUtf8(info->name);
        // A card unplugged since PortAudio read its list would not open.
        if (!alsadevices::stillThere(name, listedCards_, now)) continue;
        list.push_back({std::uint32_t(i + 1), name, info->maxOutputChannels});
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
    if (!info || info->maxOutputChannels < 1 || channels < 1) return nullptr;
    auto stream = std::make_unique<PortAudioStream>(std::move(callback),
                                                    std::min(channels, info->maxOutputChannels),
                                                    QString::fromUtf8(info->name));
    if (!stream->open(index, sampleRate)) return nullptr;
    return stream;
}

void PortAudioBackend::rescan() {
    // PortAudio lists devices only when it starts.
    if (initialised_) Pa_Terminate();
    initialised_ = start();
}

bool PortAudioBackend::listingCurrent() { return alsadevices::playbackDevices() == listedCards_; }

bool PortAudioBackend::devicePresent(std::uint32_t id) {
    if (!initialised_ || id == 0 || int(id) > Pa_GetDeviceCount()) return false;
    const PaDeviceInfo* info = Pa_GetDeviceInfo(PaDeviceIndex(id - 1));
    return info && alsadevices::stillThere(QString::fromUtf8(info->name), listedCards_,
                                           alsadevices::playbackDevices());
}

bool PortAudioBackend::listedAtRescan(const QString& name) {
    return initialised_ &&
           alsadevices::cameSince(name, listedCards_, alsadevices::playbackDevices());
}
