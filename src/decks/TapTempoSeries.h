#pragma once
// The tap-tempo counter's real-time series, one for the whole program: each tap adds the
// tempo since the previous tap and the tempos over the last 2, 3, 4 and 5 beats; the answer
// is the trimmed mean of them all (about a fifth left out at each end). A pause of more than
// 300 ticks (5 s) since the previous tap starts a new series, whose first tap gives no tempo
// (not a number). Main thread only.
#include <array>
#include <cstdint>
#include <vector>

class TapTempoSeries {
  public:
    // The program's one series.
    static TapTempoSeries& instance();

    // One tap now (the tick clock and a microsecond clock); the tempo of the series so far.
    double getBPMTapRealTime();
    // The same at given clock readings (tests).
    double tapAt(std::int64_t ticks, double microseconds);

    // The trimmed mean of the series' tempos; not a number while there are none.
    double AverageBPM();
    int count() const { return bpmcount_; }

  private:
    void tap(double microseconds);

    std::vector<double> a_;
    int bpmcount_ = 0;
    double bpmtimer_ = 0;
    std::array<double, 6> mid_{};  // span starts by span length 2..5
    std::int64_t lastTapTicks_ = 0;
};
