#pragma once
// The exact control laws of the file player: how a deck's volume, balance, equaliser knobs
// and rate become the engine's gain, pan, 32 band gains and playing rate, and how a level
// in decibels becomes a 0..255 meter value. Pure functions; the engine applies their results.
#include <array>
#include <cstdint>

namespace audiolaws {

inline constexpr int kEqBands = 32;
using EqGains = std::array<double, kEqBands>;  // decibels, band 0 the lowest

// Output gain for a volume on the 0..255 scale: (level/255)^2 in single precision, times 1.1
// with the time-stretch (pitch-locked) unit. Not limited above: 300 gives more than 1.
float volumeGain(double level, bool pitchLockUnit);

// Pan (-1 left .. 1 right) for a balance of -128..128: the signed square of balance/128.
float balancePan(std::int64_t balance);

// The balance and volume under these two laws that play the right channel at `right` and the
// left at `left` (volumes on the 0..255 scale): the louder side at its volume, the other
// lowered by the balance. The right side is met as closely as a whole volume allows, the
// left taking what the whole balance leaves over. A side meant to play more than 36 dB below
// the other plays 36 dB below it, the lowest a balance short of silence gives.
struct SideMix {
    std::int64_t balance = 0;
    std::int64_t volume = 0;
    bool operator==(const SideMix&) const = default;
};
SideMix sideLevels(std::int64_t left, std::int64_t right);

// Bass and treble lift applied under pitch lock: trunc(v + 666 / max(ln|v|, 3.3)).
std::int64_t eqPitchLockLift(std::int64_t value);

// The 32 band gains for the equaliser knobs (bass, treble, mid: -1024..1024, 0 flat).
EqGains eqCurve(std::int64_t bass, std::int64_t treble, std::int64_t mid, bool pitchLockUnit);

// Meter value for a level in dB (0 = full scale): trunc(255 * 10^(dB/20)), levels below
// -120 dB count as -120. Not clamped above 255.
std::int64_t meterFromDecibels(double dB);

// Rate limits of the player: with pitch lock, |rate| below 0.04 (but not 0) becomes 0 and
// exactly 1 becomes 1.0000152; with the time-stretch unit, rates above 32 become 32 (with
// `narrowStretchRange`, the older 0.04..6 range). The variable-speed unit is not limited.
double limitRate(double rate, bool pitchLocked, bool pitchLockUnit, bool narrowStretchRange);

}  // namespace audiolaws
