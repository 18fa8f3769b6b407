#pragma once
// One equaliser band as a trapezoidal-integrator state variable filter, made from the band's
// normalised biquad so that both have the same transfer function. In single precision this
// form keeps low bands clean where a direct form would not: its coefficients near 25 Hz are
// small numbers kept to full relative precision (not 1 minus a small number), and each step
// adds small increments to states that stay at the signal's own scale.
//
// One step, from the input x and the state (ic1, ic2):
//   t    = a2 * (x - ic2) - damp * ic1
//   v1   = ic1 + t                     the band-pass output
//   y    = x + c2 * ic2 + c1 * v1      (times `gain`, for a band whose feed-through is not 1)
//   ic1' = ic1 + (t + t)
//   ic2' = ic2 + twoG * v1
// Every coefficient is a small number (damp is 1 - 1 / (1 + g (g + k))), so that single
// precision keeps it to its full relative precision.
#include "platform/audio/Biquad.h"

struct StateVariableBand {
    double a2 = 0, damp = 0, twoG = 0, c1 = 0, c2 = 0;
    // The band's feed-through, 1 but for a high shelf: the steps above leave it out, and the
    // cascade applies the product of its bands' as the samples leave the last band.
    double gain = 1;
    double biquadA1 = 0;  // the denominator's a1, shared with the biquad

    static StateVariableBand fromBiquad(const BiquadCoefficients& c);

    // The state carried over a change of coefficients is the biquad's (transposed direct form
    // z1, z2): the cascade then goes on from a change exactly as the plain biquads would.
    void toBiquadState(double ic1, double ic2, double scale, double& z1, double& z2) const;
    void fromBiquadState(double z1, double z2, double scale, double& ic1, double& ic2) const;

  private:
    // The output for a zero input over two steps from the state (ic1, ic2).
    void zeroInputResponse(double ic1, double ic2, double& y0, double& y1) const;
};
