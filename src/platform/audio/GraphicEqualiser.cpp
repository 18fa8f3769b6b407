#include "platform/audio/GraphicEqualiser.h"

#include <cmath>

GraphicEqualiser::GraphicEqualiser(double sampleRate) : sampleRate_(sampleRate) {}

double GraphicEqualiser::bandFrequency(int band) {
    // 25 Hz to 20 kHz in 31 equal steps on a log scale (about a third of an octave each).
    return 25.0 * std::pow(800.0, band / 31.0);
}

void GraphicEqualiser::setGains(const audiolaws::EqGains& gains) {
    activeCount_ = 0;
    for (int i = 0; i < audiolaws::kEqBands; ++i) {
        const bool changed = gains[i] != gains_[i];
        gains_[i] = gains[i];
        if (changed) {
            const double f = bandFrequency(i);
            coeffs_[i] = i == 0 ? BiquadCoefficients::lowShelf(sampleRate_, f, gains[i])
                         : i == audiolaws::kEqBands - 1
                             ? BiquadCoefficients::highShelf(sampleRate_, f, gains[i])
                             : BiquadCoefficients::peaking(sampleRate_, f, kPeakQ, gains[i]);
            for (auto& f2 : filters_[i]) f2.setCoefficients(coeffs_[i]);
        }
        if (std::fabs(gains[i]) >= 1e-4) {
            active_[activeCount_++] = i;
        } else if (changed) {
            for (auto& f2 : filters_[i]) f2.reset();
        }
    }
}

void GraphicEqualiser::reset() {
    for (auto& band : filters_)
        for (auto& f : band) f.reset();
}

namespace {

// One band over a block of interleaved stereo, with its coefficients and both channels'
// state in locals: the buffer's stores then cannot force the state out to memory, and the
// two channels' recursions overlap.
void runBand(std::array<Biquad, 2>& band, float* stereo, int frames) {
    const BiquadCoefficients c = band[0].coefficients();
    double l1, l2, r1, r2;
    band[0].state(l1, l2);
    band[1].state(r1, r2);
    for (int n = 0; n < frames; ++n) {
        const double xl = stereo[2 * n], xr = stereo[2 * n + 1];
        const double yl = c.b0 * xl + l1;
        const double yr = c.b0 * xr + r1;
        l1 = c.b1 * xl - c.a1 * yl + l2;
        r1 = c.b1 * xr - c.a1 * yr + r2;
        l2 = c.b2 * xl - c.a2 * yl;
        r2 = c.b2 * xr - c.a2 * yr;
        stereo[2 * n] = static_cast<float>(yl);
        stereo[2 * n + 1] = static_cast<float>(yr);
    }
    band[0].setState(l1, l2);
    band[1].setState(r1, r2);
}

// Two bands in one pass, the second a sample behind the first: four recursions (two bands,
// two channels) overlap in the processor instead of each waiting for the one before.
void runBandPair(std::array<Biquad, 2>& first, std::array<Biquad, 2>& second, float* stereo,
                 int frames) {
    if (frames <= 0) return;
    const BiquadCoefficients a = first[0].coefficients(), b = second[0].coefficients();
    double al1, al2, ar1, ar2, bl1, bl2, br1, br2;
    first[0].state(al1, al2);
    first[1].state(ar1, ar2);
    second[0].state(bl1, bl2);
    second[1].state(br1, br2);
    double pl = 0, pr = 0;  // the first band's output of the previous sample
    for (int n = 0; n <= frames; ++n) {
        if (n > 0) {
            const double yl = b.b0 * pl + bl1;
            const double yr = b.b0 * pr + br1;
            bl1 = b.b1 * pl - b.a1 * yl + bl2;
            br1 = b.b1 * pr - b.a1 * yr + br2;
            bl2 = b.b2 * pl - b.a2 * yl;
            br2 = b.b2 * pr - b.a2 * yr;
            stereo[2 * n - 2] = static_cast<float>(yl);
            stereo[2 * n - 1] = static_cast<float>(yr);
        }
        if (n < frames) {
            const double xl = stereo[2 * n], xr = stereo[2 * n + 1];
            const double yl = a.b0 * xl + al1;
            const double yr = a.b0 * xr + ar1;
            al1 = a.b1 * xl - a.a1 * yl + al2;
            ar1 = a.b1 * xr - a.a1 * yr + ar2;
            al2 = a.b2 * xl - a.a2 * yl;
            ar2 = a.b2 * xr - a.a2 * yr;
            pl = yl;
            pr = yr;
        }
    }
    first[0].setState(al1, al2);
    first[1].setState(ar1, ar2);
    second[0].setState(bl1, bl2);
    second[1].setState(br1, br2);
}

}  // namespace

void GraphicEqualiser::process(float* stereo, int frames) {
    int k = 0;
    for (; k + 1 < activeCount_; k += 2)
        runBandPair(filters_[active_[k]], filters_[active_[k + 1]], stereo, frames);
    if (k < activeCount_) runBand(filters_[active_[k]], stereo, frames);
}

double GraphicEqualiser::responseDb(double freq) const {
    double db = 0;
    for (int k = 0; k < activeCount_; ++k) db += coeffs_[active_[k]].responseDb(sampleRate_, freq);
    return db;
}
