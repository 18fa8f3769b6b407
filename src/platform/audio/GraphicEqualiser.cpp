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
            const BiquadCoefficients& c = coeffs_[i];
            Band& b = filters_[i];
            b.b0 = Pair{c.b0, c.b0};
            b.b1 = Pair{c.b1, c.b1};
            b.b2 = Pair{c.b2, c.b2};
            b.a1 = Pair{c.a1, c.a1};
            b.a2 = Pair{c.a2, c.a2};
        }
        if (std::fabs(gains[i]) >= 1e-4) {
            active_[activeCount_++] = i;
        } else if (changed) {
            filters_[i].z1 = filters_[i].z2 = Pair{0, 0};
        }
    }
}

void GraphicEqualiser::reset() {
    for (auto& band : filters_) band.z1 = band.z2 = Pair{0, 0};
}

// One band over a block of interleaved stereo (transposed direct form II), with its state in
// registers for the block.
void GraphicEqualiser::runBand(Band& band, float* stereo, int frames) {
    Pair z1 = band.z1, z2 = band.z2;
    for (int n = 0; n < frames; ++n) {
        const Pair x = {stereo[2 * n], stereo[2 * n + 1]};
        const Pair y = band.b0 * x + z1;
        z1 = band.b1 * x - band.a1 * y + z2;
        z2 = band.b2 * x - band.a2 * y;
        stereo[2 * n] = static_cast<float>(y[0]);
        stereo[2 * n + 1] = static_cast<float>(y[1]);
    }
    band.z1 = z1;
    band.z2 = z2;
}

// Two bands in one pass, the second a sample behind the first, so that the two recursions
// overlap in the processor instead of one waiting for the other.
void GraphicEqualiser::runBandPair(Band& a, Band& b, float* stereo, int frames) {
    if (frames <= 0) return;
    Pair a1 = a.z1, a2 = a.z2, b1 = b.z1, b2 = b.z2;
    Pair prev = {0, 0};  // the first band's output of the previous sample
    for (int n = 0; n <= frames; ++n) {
        if (n > 0) {
            const Pair y = b.b0 * prev + b1;
            b1 = b.b1 * prev - b.a1 * y + b2;
            b2 = b.b2 * prev - b.a2 * y;
            stereo[2 * n - 2] = static_cast<float>(y[0]);
            stereo[2 * n - 1] = static_cast<float>(y[1]);
        }
        if (n < frames) {
            const Pair x = {stereo[2 * n], stereo[2 * n + 1]};
            const Pair y = a.b0 * x + a1;
            a1 = a.b1 * x - a.a1 * y + a2;
            a2 = a.b2 * x - a.a2 * y;
            prev = y;
        }
    }
    a.z1 = a1;
    a.z2 = a2;
    b.z1 = b1;
    b.z2 = b2;
}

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
