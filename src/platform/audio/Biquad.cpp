/*
 * Turns a frequency, gain and sample rate into filter coefficients, and works finished
 * coefficients back into a level in dB. The designs divide their raw terms by a0 last, so
 * responseDb can write the first denominator term as 1. Only the ratio of frequency to sample rate
 * counts.
 */
#include "platform/audio/Biquad.h"

#include <cmath>
#include <numbers>

namespace {

BiquadCoefficients normalised(double b0, double b1, double b2, double a0, double a1, double a2) {
    return {b0 / a0, b1 / a0, b2 / a0, a1 / a0, a2 / a0};
}

}  // namespace

BiquadCoefficients BiquadCoefficients::peaking(double sampleRate, double freq, double q,
                                               double gainDb) {
    // The square root of the amplitude gain: 12 dB gives about 2, and the centre, where the
    // response is a * a, gets about 4.
    const double a = std::pow(10.0, gainDb / 40.0);
    const double w0 = 2 * std::numbers::pi * freq / sampleRate;
    const double alpha = std::sin(w0) / (2 * q);
    const double c = std::cos(w0);
    return normalised(1 + alpha * a, -2 * c, 1 - alpha * a, 1 + alpha / a, -2 * c, 1 - alpha / a);
}

// Shelves with a slope of 1 (cookbook form).
BiquadCoefficients BiquadCoefficients::lowShelf(double sampleRate, double freq, double gainDb) {
    const double a = std::pow(10.0, gainDb / 40.0);
    const double w0 = 2 * std::numbers::pi * freq / sampleRate;
    const double c = std::cos(w0);
    const double alpha = std::sin(w0) / 2 * std::sqrt(2.0);
    const double sa = 2 * std::sqrt(a) * alpha;
    return normalised(a * ((a + 1) - (a - 1) * c + sa), 2 * a * ((a - 1) - (a + 1) * c),
                      a * ((a + 1) - (a - 1) * c - sa), (a + 1) + (a - 1) * c + sa,
                      -2 * ((a - 1) + (a + 1) * c), (a + 1) + (a - 1) * c - sa);
}

// The low shelf mirrored, with the cosine and the middle terms changing sign: 0 Hz passes at gain
// 1, half the sample rate at a * a.
BiquadCoefficients BiquadCoefficients::highShelf(double sampleRate, double freq, double gainDb) {
    const double a = std::pow(10.0, gainDb / 40.0);
    const double w0 = 2 * std::numbers::pi * freq / sampleRate;
    const double c = std::cos(w0);
    const double alpha = std::sin(w0) / 2 * std::sqrt(2.0);
    const double sa = 2 * std::sqrt(a) * alpha;
    return normalised(a * ((a + 1) + (a - 1) * c + sa), -2 * a * ((a - 1) + (a + 1) * c),
                      a * ((a + 1) + (a - 1) * c - sa), (a + 1) - (a - 1) * c + sa,
                      2 * ((a - 1) - (a + 1) * c), (a + 1) - (a - 1) * c - sa);
}

double BiquadCoefficients::responseDb(double sampleRate, double freq) const {
    const double w = 2 * std::numbers::pi * freq / sampleRate;
    // At 0 Hz both are 1, leaving the plain sums of the coefficients.
    const std::complex<double> z1 = std::polar(1.0, -w), z2 = std::polar(1.0, -2 * w);
    const std::complex<double> h = (b0 + b1 * z1 + b2 * z2) / (1.0 + a1 * z1 + a2 * z2);
    return 20 * std::log10(std::abs(h));
}
