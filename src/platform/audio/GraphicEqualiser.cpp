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

void GraphicEqualiser::process(float* stereo, int frames) {
    for (int k = 0; k < activeCount_; ++k) {
        auto& [left, right] = filters_[active_[k]];
        for (int n = 0; n < frames; ++n) {
            stereo[2 * n] = static_cast<float>(left.process(stereo[2 * n]));
            stereo[2 * n + 1] = static_cast<float>(right.process(stereo[2 * n + 1]));
        }
    }
}

double GraphicEqualiser::responseDb(double freq) const {
    double db = 0;
    for (int k = 0; k < activeCount_; ++k) db += coeffs_[active_[k]].responseDb(sampleRate_, freq);
    return db;
}
