#pragma once
// A second-order filter section (transposed direct form II) with the usual peaking and
// shelving designs, for the graphic equaliser. Coefficients are normalised (a0 = 1).
#include <complex>

struct BiquadCoefficients {
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;

    static BiquadCoefficients peaking(double sampleRate, double freq, double q, double gainDb);
    static BiquadCoefficients lowShelf(double sampleRate, double freq, double gainDb);
    static BiquadCoefficients highShelf(double sampleRate, double freq, double gainDb);

    // Magnitude response at `freq`, in dB.
    double responseDb(double sampleRate, double freq) const;
};

class Biquad {
  public:
    void setCoefficients(const BiquadCoefficients& c) { c_ = c; }
    void reset() { z1_ = z2_ = 0; }
    double process(double x) {
        const double y = c_.b0 * x + z1_;
        z1_ = c_.b1 * x - c_.a1 * y + z2_;
        z2_ = c_.b2 * x - c_.a2 * y;
        return y;
    }

    const BiquadCoefficients& coefficients() const { return c_; }
    // The state, for loops that keep it in registers.
    void state(double& z1, double& z2) const {
        z1 = z1_;
        z2 = z2_;
    }
    void setState(double z1, double z2) {
        z1_ = z1;
        z2_ = z2;
    }

  private:
    BiquadCoefficients c_;
    double z1_ = 0, z2_ = 0;
};
