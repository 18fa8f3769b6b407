#pragma once
// A gain that moves linearly from its last value to a new target over one block, so that
// the steps of a software fade (one volume call per step) never click.
#include <algorithm>

class GainRamp {
  public:
    explicit GainRamp(float initial = 1.0f) : current_(initial) {}
    float current() const { return current_; }
    void jumpTo(float gain) { current_ = gain; }

    // Scales `frames` interleaved frames of `channels` channels per channel gains
    // `channelGains` (length channels) times the ramped gain, ending at `target`.
    void apply(float* buf, int frames, int channels, float target, const float* channelGains) {
        if (frames <= 0) return;
        if (target == current_) {
            // A steady gain (the usual case): the same products, without the ramp's chain.
            if (channels == 2) {  // frame by frame, so that the loop runs in vector lanes
                const float left = current_ * channelGains[0], right = current_ * channelGains[1];
                for (int n = 0; n < frames; ++n) {
                    buf[2 * n] *= left;
                    buf[2 * n + 1] *= right;
                }
                return;
            }
            for (int c = 0; c < channels; ++c) {
                const float gain = current_ * channelGains[c];
                for (int n = 0; n < frames; ++n) buf[n * channels + c] *= gain;
            }
            return;
        }
        const float step = (target - current_) / static_cast<float>(frames);
        float g = current_;
        for (int n = 0; n < frames; ++n) {
            g += step;
            for (int c = 0; c < channels; ++c) buf[n * channels + c] *= g * channelGains[c];
        }
        current_ = target;
    }

  private:
    float current_;
};
