/*
 * Each tap appends tempos to a_ and returns an average over that list. Two clocks are used: ticks
 * decide whether the running series has lapsed, and microseconds measure the spans between taps.
 */
#include "decks/TapTempoSeries.h"

#include <QElapsedTimer>
#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/TickClock.h"

TapTempoSeries& TapTempoSeries::instance() {
    static TapTempoSeries series;
    return series;
}

double TapTempoSeries::getBPMTapRealTime() {
    static QElapsedTimer clock;
    if (!clock.isValid()) clock.start();
    return tapAt(platform::ticks(), clock.nsecsElapsed() / 1000.0);
}

double TapTempoSeries::tapAt(std::int64_t ticks, double microseconds) {
    // A tick reading lower than the last one also restarts the series; the -1 makes tap() count
    // this tap as the first.
    if (ticks > lastTapTicks_ + 300 || ticks < lastTapTicks_) {
        a_.clear();
        bpmcount_ = -1;
    }
    lastTapTicks_ = ticks;
    tap(microseconds);
    return AverageBPM();
}

void TapTempoSeries::tap(double now) {
    if (bpmcount_ == -1) bpmcount_ = 0;
    ++bpmcount_;
    if (bpmcount_ == 1) {
        bpmtimer_ = now;
        mid_.fill(now);
        return;
    }
    const auto tempo = [](double span, double beats) {
        return span > 0 ? 60000000.0 / span * beats : std::numeric_limits<double>::infinity();
    };
    a_.push_back(tempo(now - bpmtimer_, 1));
    bpmtimer_ = now;
    for (int n = 2; n <= 5; ++n) {
        // For n = 3 this passes at taps 4, 7 and 10, so each three-beat span starts where the
        // previous one ended.
        if (bpmcount_ % n != 1) continue;
        a_.push_back(tempo(now - mid_[std::size_t(n)], n));
        mid_[std::size_t(n)] = now;
    }
}

double TapTempoSeries::AverageBPM() {
    if (a_.empty()) return std::numeric_limits<double>::quiet_NaN();
    const std::size_t u = a_.size() - 1;
    // With 11 tempos u is 10 and k is 4, so sorted items 2 to 8 are averaged.
    const auto k = static_cast<std::size_t>(std::trunc(u * 0.4));
    std::sort(a_.begin(), a_.end());
    const auto lo = static_cast<std::size_t>(std::trunc(k / 2.0));
    const auto hi = static_cast<std::size_t>(std::trunc(u - k / 2.0));
    double sum = 0;
    for (std::size_t i = lo; i <= hi; ++i) sum += a_[i];
    return sum / double(hi - lo + 1);
}
