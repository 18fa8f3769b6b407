#include "platform/audio/AudioLaws.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace audiolaws {

float volumeGain(double level, bool pitchLockUnit) {
    const float x = static_cast<float>(level / 255.0);
    float g = static_cast<float>(x * x);
    if (g < 0.0f || std::isnan(g)) g = 0.0f;
    return pitchLockUnit ? static_cast<float>(g * 1.1f) : g;
}

float balancePan(std::int64_t balance) {
    const float x = static_cast<float>(static_cast<double>(balance) / 128.0);
    const float pan = static_cast<float>(x * x);
    return balance < 0 ? -pan : pan;
}

SideMix sideLevels(std::int64_t left, std::int64_t right) {
    left = std::max<std::int64_t>(left, 0);
    right = std::max<std::int64_t>(right, 0);
    if (left == right) return {0, right};
    // The quieter side's gain over the louder's is (quieter / louder) squared; the pan takes
    // away 1 - that from the quieter side.
    const double quiet = double(std::min(left, right)), loud = double(std::max(left, right));
    const double ratio = quiet / loud;
    // A whole balance of 128 silences a side: a side that is to sound stops at 127, 36 dB
    // below the other, the nearest it comes to a level further down.
    const auto balance = std::min<std::int64_t>(std::lround(128.0 * std::sqrt(1.0 - ratio * ratio)),
                                                quiet > 0 ? 127 : 128);
    if (left < right) return {balance, right};
    // The right side is the quieter one: the volume makes up for what the whole balance
    // takes from it.
    const double kept = 1.0 - double(balance * balance) / (128.0 * 128.0);
    const std::int64_t volume = kept > 0 ? std::llround(quiet / std::sqrt(kept)) : left;
    return {-balance, volume};
}

std::int64_t eqPitchLockLift(std::int64_t value) {
    const double v = static_cast<double>(value);
    const double ln =
        value == 0 ? -std::numeric_limits<double>::infinity() : std::log(std::fabs(v));
    return static_cast<std::int64_t>(std::trunc(v + 666.0 / std::max(ln, 3.3)));
}

EqGains eqCurve(std::int64_t bassIn, std::int64_t trebleIn, std::int64_t midIn,
                bool pitchLockUnit) {
    std::int64_t bassV = bassIn, trebleV = trebleIn;
    if (pitchLockUnit) {
        bassV = eqPitchLockLift(bassV);
        trebleV = eqPitchLockLift(trebleV);
    }
    const double bass = static_cast<double>(bassV);
    const double treble = static_cast<double>(trebleV);
    const double mid = static_cast<double>(midIn);
    // Counts beyond the bands saturate every band alike; held so that no value overflows.
    const auto bandCount = [](double v) {
        return static_cast<int>(std::trunc(std::min(2.0 * std::fabs(v / 132.0), 4096.0)));
    };
    const int nB = bandCount(bass), nT = bandCount(treble), nM = bandCount(mid);

    EqGains gains{};
    for (int i = 0; i < kEqBands; ++i) {
        double bassPart = 0, treblePart = 0, midPart = 0;
        if (i <= nB) bassPart = (bass / 85.0) * nB / (i + 1) / (i + 1);
        if (i >= 32 - nT) treblePart = (treble / 85.0) * nT / (32 - i) / (32 - i);
        if (mid != 0 && i <= nM + 16) {
            const double d = i <= 15 ? 16 - i : 14 - i;
            midPart = (mid / 85.0) * nM / d / d;
        }
        double gain = std::clamp(bassPart + treblePart + midPart, -12.0, 12.0);
        const double cap = i <= 1 ? 7.0 : i == 2 ? 10.0 : i <= 15 ? 12.0 : i <= 29 ? 5.0 : 3.0;
        gains[i] = std::min(gain, cap);
    }
    return gains;
}

std::int64_t meterFromDecibels(double dB) {
    if (std::isnan(dB) || dB < -120.0) dB = -120.0;
    return static_cast<std::int64_t>(std::trunc(255.0 * std::pow(10.0, dB / 20.0)));
}

double limitRate(double rate, bool pitchLocked, bool pitchLockUnit, bool narrowStretchRange) {
    if (pitchLocked) {
        if ((rate > 0 && rate < 0.04) || (rate < 0 && rate > -0.04)) rate = 0;
        if (rate == 1.0) rate = 1.0000152;
    }
    if (pitchLockUnit) {
        if (narrowStretchRange) {
            if (rate < 0.04) rate = 0.04;
            if (rate > 6) rate = 6;
        } else if (rate > 32) {
            rate = 32;
        }
    }
    return rate;
}

}  // namespace audiolaws
