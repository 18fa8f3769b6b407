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
    // The active bands run in groups of up to six (sixteen where the processor has
    // eight-wide vectors): within a group, at each step band k filters sample n - k, so the
    // group's bands work side by side (two bands, left and right, in one four-wide vector,
    // or four in an eight-wide one, the state in registers) instead of each waiting for its
    // own last result. Samples stay in double from the input to the last band.
    static constexpr int kLanes = 2 * (audiolaws::kEqBands + 4);  // two per band, padded
    static constexpr int kChunk = 1024;                           // frames per pass

    void runPipeline(int frames);  // buf_ through the active bands

    double sampleRate_;
    bool wide_;  // eight-wide vectors
    audiolaws::EqGains gains_{};
    std::array<BiquadCoefficients, audiolaws::kEqBands> coeffs_{};
    // The state of every band, by band number (kept while the band is inactive at 0 dB).
    std::array<double, 2 * audiolaws::kEqBands> z1ByBand_{}, z2ByBand_{};
    std::array<int, audiolaws::kEqBands> active_{};
    int activeCount_ = 0;
    int pipeBands_ = 0;  // activeCount_ rounded up to whole vectors (the extra bands pass through)
    // The pipeline: coefficients and state of its bands, in pipeline order, two lanes (left,
    // right) each; buf_ the chunk in double on its way through the groups.
    alignas(64) std::array<double, kLanes> b0_{}, b1_{}, b2_{}, a1_{}, a2_{}, z1_{}, z2_{};
    alignas(64) std::array<double, 2 * kChunk> buf_{};
};
