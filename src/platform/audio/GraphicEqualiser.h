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
    // Left and right side by side, so one vector operation serves both channels.
    using Pair = double __attribute__((vector_size(16)));
    struct Band {
        Pair b0{}, b1{}, b2{}, a1{}, a2{};
        Pair z1{}, z2{};
    };
    static void runBand(Band& band, float* stereo, int frames);
    static void runBandPair(Band& first, Band& second, float* stereo, int frames);
    std::array<Band, audiolaws::kEqBands> filters_{};
    std::array<int, audiolaws::kEqBands> active_{};
    int activeCount_ = 0;
};
