#pragma once
// The 32-band graphic equaliser of a player: a low shelf, 30 peaks and a high shelf at
// log-spaced centre frequencies, over interleaved stereo. Bands at 0 dB are skipped, so a
// flat equaliser costs nothing. Runs on the audio thread: no locks, no allocation.
#include <array>

#include "platform/audio/AudioLaws.h"
#include "platform/audio/Biquad.h"
#include "platform/audio/StateVariableBand.h"

class GraphicEqualiser {
  public:
    // `widest`: the widest vectors the processor has; off, the eight-wide ones every
    // processor runs (so that both can be checked on one machine).
    explicit GraphicEqualiser(double sampleRate = 48000, bool widest = true);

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
    // The active bands run as state variable filters in single precision, in groups of up
    // to twelve (thirty-two where the processor has sixteen-wide vectors): within a group,
    // at each step band k filters sample n - k, so the group's bands work side by side (four
    // bands, left and right, in one eight-wide vector, or eight in a sixteen-wide one, the
    // state in registers) instead of each waiting for its own last result.
    static constexpr int kLanes = 2 * (audiolaws::kEqBands + 8);  // two per band, padded

    void runPipeline(float* stereo, int frames);  // through the active bands, in place

    double sampleRate_;
    bool wide_;  // sixteen-wide vectors
    audiolaws::EqGains gains_{};
    std::array<BiquadCoefficients, audiolaws::kEqBands> coeffs_{};
    std::array<StateVariableBand, audiolaws::kEqBands> bands_{};
    // The state of every band, by band number, in the biquads' terms (kept while the band is
    // inactive at 0 dB, and carried over a change of its coefficients).
    std::array<double, 2 * audiolaws::kEqBands> z1ByBand_{}, z2ByBand_{};
    std::array<int, audiolaws::kEqBands> active_{};
    // The product of the feed-through gains up to each band of the pipeline.
    std::array<double, audiolaws::kEqBands> scaleAt_{};
    int activeCount_ = 0;
    int pipeBands_ = 0;  // activeCount_ rounded up to whole vectors (the extra bands pass through)
    float outGain_ = 1;  // the product of every band's feed-through
    // The pipeline: coefficients and state of its bands, in pipeline order, two lanes (left,
    // right) each.
    alignas(64) std::array<float, kLanes> a2_{}, damp_{}, twoG_{}, c1_{}, c2_{}, ic1_{}, ic2_{};
};
