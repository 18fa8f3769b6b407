// The deck's conversion to the engine's rate interpolates between its filter's phases only
// where the rates fall between them: for the usual rates every output has a phase of its
// own, and the conversion without interpolation gives the very same samples for half the
// filtering.
#include <gtest/gtest.h>

extern "C" {
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

#include <cstdint>
#include <vector>

#include "platform/audio/AudioDecoder.h"

namespace {

// A second of stereo noise converted from `inRate` to 48 kHz by the deck's filter, with the
// interpolation between phases forced on or left as the decoder sets it.
std::vector<float> convert(int inRate, bool forceInterpolation) {
    SwrContext* swr = nullptr;
    AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
    if (swr_alloc_set_opts2(&swr, &stereo, AV_SAMPLE_FMT_FLT, 48000, &stereo, AV_SAMPLE_FMT_FLT,
                            inRate, 0, nullptr) < 0)
        return {};
    AudioDecoder::setResamplerQuality(swr, inRate, 48000);
    if (forceInterpolation) av_opt_set_int(swr, "linear_interp", 1, 0);
    std::vector<float> out;
    if (swr_init(swr) >= 0) {
        std::vector<float> in(std::size_t(inRate) * 2), block(std::size_t(48000 + 256) * 2);
        std::uint32_t s = 99;
        for (float& x : in) {
            s = s * 1664525u + 1013904223u;
            x = (float(s >> 8) / float(1 << 24) - 0.5f) * 0.9f;
        }
        const auto* src = reinterpret_cast<const std::uint8_t*>(in.data());
        auto* dst = reinterpret_cast<std::uint8_t*>(block.data());
        const int got = swr_convert(swr, &dst, 48000 + 256, &src, inRate);
        if (got > 0) out.assign(block.begin(), block.begin() + 2 * got);
    }
    swr_free(&swr);
    return out;
}

}  // namespace

TEST(ResamplerPhases, ExactPhasesGiveTheInterpolatedSamples) {
    for (int rate : {8000, 11025, 22050, 32000, 44100, 88200, 96000, 192000}) {
        EXPECT_FALSE(AudioDecoder::resamplerInterpolates(rate, 48000)) << rate;
        const std::vector<float> plain = convert(rate, false), interpolated = convert(rate, true);
        ASSERT_GT(plain.size(), 40000u) << rate;
        EXPECT_EQ(plain, interpolated) << rate;
    }
    // Rates whose ratio to 48 kHz needs more phases than the filter has fall between them.
    for (int rate : {44056, 47999}) EXPECT_TRUE(AudioDecoder::resamplerInterpolates(rate, 48000));
}
