#pragma once
// The 32-band graphic equaliser of a player: a low shelf, 30 peaks and a high shelf at
// log-spaced centre frequencies, over interleaved stereo. Bands at 0 dB are skipped, so a
// flat equaliser costs nothing. Runs on the audio thread: no locks, no allocation.
#include <array>

#include "platform/audio/AudioLaws.h"
#include "platform/audio/Biquad.h"

class GraphicEqualiser {
  public:
    explicit GraphicEqualiser(double sampleRate = 48000);

    static double bandFrequency(int band);  // Hz
    static constexpr double kPeakQ = 4.3;

    void setGains(const audiolaws::EqGains& gains);
    const audiolaws::EqGains& gains() const { return gains_; }
    void reset();
    bool flat() const { return activeCount_ == 0; }
    void process(float* stereo, int frames);

    // The combined magnitude response of the current setting at `freq`, in dB.
    double responseDb(double freq) const;

  private:
    double sampleRate_;
    audiolaws::EqGains gains_{};
    std::array<BiquadCoefficients, audiolaws::kEqBands> coeffs_{};
    std::array<std::array<Biquad, 2>, audiolaws::kEqBands> filters_{};
    std::array<int, audiolaws::kEqBands> active_{};
    int activeCount_ = 0;
};
