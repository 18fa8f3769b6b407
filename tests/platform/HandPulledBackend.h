#pragma once
// One two-channel device whose stream renders a block when the test asks for it, so that what
// each block holds is exact.
#include <chrono>
#include <memory>
#include <vector>

#include "platform/audio/AudioBackend.h"

class HandPulledBackend final : public AudioBackend {
  public:
    static constexpr int kBlock = 512;
    // What the stream keeps queued towards the device: its blocks go out this long after
    // they are pulled.
    std::chrono::nanoseconds queued{};

    std::vector<AudioDeviceInfo> outputDevices() override {
        return {{1, QStringLiteral("Hand"), 2}};
    }
    std::uint32_t defaultOutputDevice() override { return 1; }
    std::unique_ptr<AudioStream> openOutput(std::uint32_t, int, int,
                                            AudioRenderCallback callback) override {
        callback_ = std::move(callback);
        return std::make_unique<Stream>(*this);
    }

    bool streamOpen() const { return static_cast<bool>(callback_); }
    // One block of the device; silence while no stream is open.
    std::vector<float> pull() {
        std::vector<float> out(std::size_t(kBlock) * 2, 0.0f);
        if (callback_) callback_(out.data(), kBlock, 2);
        return out;
    }

  private:
    struct Stream final : AudioStream {
        explicit Stream(HandPulledBackend& owner) : owner(owner) {}
        ~Stream() override { owner.callback_ = nullptr; }
        std::chrono::nanoseconds queued() const override { return owner.queued; }
        HandPulledBackend& owner;
    };
    AudioRenderCallback callback_;
};
