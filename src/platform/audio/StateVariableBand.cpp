#include "platform/audio/StateVariableBand.h"

#include <cmath>

StateVariableBand StateVariableBand::fromBiquad(const BiquadCoefficients& c) {
    // The filter's denominator is (1 + g k + g^2) + 2 (g^2 - 1) z^-1 + (1 - g k + g^2) z^-2 over
    // its frequency warp g = tan(w0 / 2) and damping k; its numerator is taken apart into the
    // feed-through (m0), the band-pass g (1 - z^-2) (m1) and the low-pass g^2 (1 + z^-1)^2 (m2),
    // over the same denominator.
    const double minus = 1 - c.a1 + c.a2, plus = 1 + c.a1 + c.a2;
    StateVariableBand s;
    s.biquadA1 = c.a1;
    if (!(minus > 0) || !(plus > 0)) return s;  // not a stable band: passes through
    const double g = std::sqrt(plus / minus);
    const double d0 = 4 / minus;
    const double a1 = 1 / d0;  // 1 / (1 + g (g + k))
    // 1 - a1, from the biquad's coefficients without the cancellation of 1 - a1.
    s.damp = (3 + c.a1 - c.a2) / 4;
    const double m0 = (c.b0 - c.b1 + c.b2) / minus;
    const double p = (c.b0 - c.b2 - m0 * (1 - c.a2)) / 2;
    const double q = (c.b0 + c.b1 + c.b2 - m0 * plus) / 4;
    const double m1 = p * d0 / g, m2 = q * d0 / (g * g);
    s.a2 = g * a1;
    s.twoG = 2 * g;
    s.c1 = (m1 + m2 * g) / m0;
    s.c2 = m2 / m0;
    s.gain = m0;
    return s;
}

void StateVariableBand::zeroInputResponse(double ic1, double ic2, double& y0, double& y1) const {
    const double t = -a2 * ic2 - damp * ic1, v1 = ic1 + t;
    y0 = c2 * ic2 + c1 * v1;
    const double nextIc1 = ic1 + 2 * t, nextIc2 = ic2 + twoG * v1;
    const double nextV1 = nextIc1 - a2 * nextIc2 - damp * nextIc1;
    y1 = c2 * nextIc2 + c1 * nextV1;
}

// Two states of a second-order filter are the same state when they give the same output for
// a zero input over two steps; the transposed direct form's z1 is that first output, and z2
// the second plus a1 times the first. `scale` is the band's output in the cascade over what
// its own output would be (the feed-through of this band and those before it).
void StateVariableBand::toBiquadState(double ic1, double ic2, double scale, double& z1,
                                      double& z2) const {
    double y0 = 0, y1 = 0;
    zeroInputResponse(ic1, ic2, y0, y1);
    z1 = y0 * scale;
    z2 = (y1 + biquadA1 * y0) * scale;
}

void StateVariableBand::fromBiquadState(double z1, double z2, double scale, double& ic1,
                                        double& ic2) const {
    ic1 = ic2 = 0;
    if (z1 == 0 && z2 == 0) return;
    const double y0 = z1 / scale, y1 = (z2 - biquadA1 * z1) / scale;
    double r00 = 0, r10 = 0, r01 = 0, r11 = 0;
    zeroInputResponse(1, 0, r00, r10);
    zeroInputResponse(0, 1, r01, r11);
    const double det = r00 * r11 - r01 * r10;
    if (!(std::fabs(det) > 1e-300)) return;  // a band that passes through holds no state
    ic1 = (y0 * r11 - r01 * y1) / det;
    ic2 = (r00 * y1 - r10 * y0) / det;
}
