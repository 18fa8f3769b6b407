/*
 * Converts raw controller values to steps, targets and factors, choosing the arithmetic by input
 * mode and by 7-bit or 14-bit resolution. The functions keep no state of their own: jogMove,
 * seekRelative and scrollStep remember earlier messages through a reference the caller passes in,
 * which must be the same variable for each message of one control.
 */
#include "devices/MidiControlRules.h"

#include <cmath>
#include <cstdlib>

namespace midirules {

std::int64_t centreStep(std::int64_t value) {
    const std::int64_t d = value - 64;
    // There is no zero step: values from 64 up are shifted by one, so the resting value 64 already
    // moves by +1.
    return d >= 0 ? d + 1 : d;
}

int crossfaderTarget(std::int64_t value, bool highResolution) {
    return highResolution ? int(value / 64) : int(std::trunc(double(value) * 2.02));
}

std::optional<int> crossfaderStep(std::int64_t mode, std::int64_t value) {
    if (mode == 1) return int(centreStep(value));
    // Values 1 to 64 are steps up and 65 to 127 steps down: 127 gives -1, 65 gives -63. A 0 still
    // counts as one step up.
    if (mode == 0) return value < 65 ? (value == 0 ? 1 : int(value)) : int(value - 128);
    return std::nullopt;
}

bool crossfaderCaught(int onScreen, int target, bool discreteOutput) {
    if (discreteOutput) return onScreen >= 126 && onScreen <= 131 && target >= 126 && target <= 131;
    return onScreen < 5 && target < 5;
}

JogMove jogMove(std::int64_t mode, std::int64_t value, bool highResolution,
                std::int64_t& lastAbsolute) {
    const std::int64_t centre = highResolution ? 8192 : 64;
    JogMove m;
    if (mode == 1) {
        m.movement = value - centre;
        m.factor = std::llabs(m.movement) < 4 ? 2 : 4;
    } else if (mode == 0) {
        m.movement = value < centre ? value : value - 2 * centre;
        // The factor grows with the movement, so the scrub grows with its square: 3 units give a
        // factor of 36, hence 108 ms.
        m.factor = m.movement == 0 ? 12 : 12.0 * double(std::llabs(m.movement));
    } else {
        if (lastAbsolute == 0) lastAbsolute = value;
        m.movement = value - lastAbsolute;
        // Stored before the jump test, so after a wrap from 125 to 2 the movement is dropped but
        // the next one is measured from 2.
        lastAbsolute = value;
        if (std::llabs(m.movement) > 120) m.movement = 0;  // the reading wrapped or jumped
        m.factor = 0.7;
    }
    return m;
}

double pitchRateChange(std::int64_t mode, std::int64_t value) {
    if (mode == 0) {
        // The outermost values are the fine steps: 127 down, 0 and 1 up. The rest are coarse, and
        // 64 and 65 change nothing.
        if (value == 127) return -0.00031;
        if (value > 65 && value < 127) return -0.0046;
        if (value < 2) return 0.00031;
        if (value < 64) return 0.0046;
        return 0;
    }
    if (mode == 1) {
        const std::int64_t step = centreStep(value);
        // Steps of 4 or more count double: 67 is step 4 and gives 0.00784, while 66 is step 3 and
        // gives 0.00294.
        return double(step) * 0.00098 * (std::llabs(step) < 4 ? 1 : 2);
    }
    return 0;
}

std::optional<PitchKnob> pitchKnob(std::int64_t mode, std::int64_t value, bool highResolution,
                                   bool inverse) {
    PitchKnob k;
    if (mode == 2 && highResolution) {
        if (inverse) value = 16383 - value;
        k.widen = true;
        // Higher values slow the deck: 16383 gives 7600 and 0 gives 12399. The two middle values,
        // 8191 and 8192, both keep 10000, and inverting only swaps them.
        if (value >= 8193)
            k.value = int(std::trunc(10000 - double(value - 8193) * 0.293));
        else if (value <= 8190)
            k.value = int(std::trunc(10000 + double(8190 - value) * 0.293));
        return k;
    }
    if (mode == 2) {
        if (inverse) value = 127 - value;
        if (value >= 64)
            k.value = int(std::trunc(10000 - double(value - 64) * 19.04));
        else if (value <= 62)
            k.value = int(std::trunc(10000 + double(63 - value) * 19.04));
        return k;
    }
    if (mode == 3) {
        // Moves readings of 128 to 1023 to 0 to 895, which the mirroring below relies on; 447 and
        // 448 then both give 10000.
        value -= 128;
        if (inverse) value = 895 - value;
        k.widen = true;
        k.value = value >= 448 ? int(std::trunc(10000 - double(value - 448) * 5.357))
                               : int(std::trunc(10000 + double(447 - value) * 5.357));
        return k;
    }
    return std::nullopt;
}

std::int64_t gain(GainTarget target, std::int64_t mode, std::int64_t value, bool highResolution,
                  std::int64_t t) {
    if (mode == 0) {
        // The deck level's coarse step down begins at 65, the others' at 66.
        const std::int64_t coarseDown = target == GainTarget::DeckLevel ? 65 : 66;
        // As in pitchRateChange, the outermost values make the small steps. The result is not
        // limited to a range here.
        if (value == 127) return t - 10;
        if (value >= coarseDown && value < 127) return t - 50;
        if (value >= 2 && value <= 63) return t + 50;
        if (value == 0 || value == 1) return t + 10;
        return t;
    }
    if (mode == 1) {
        const std::int64_t d = centreStep(value);
        return t + d * (std::llabs(d) < 4 ? 1 : 2);
    }
    if (mode == 2) {
        // Absolute values ignore `t`. The master volume reaches 299 from 127 and 300 from 16383;
        // the other targets reach 508 and 511.
        if (target == GainTarget::MasterVolume)
            return highResolution ? std::int64_t(double(value) / 54.6)
                                  : std::int64_t(double(value) * 2.362);
        return highResolution ? value / 32 : value * 4;
    }
    return t;
}

int equalizer(std::int64_t value, bool highResolution) {
    if (highResolution) {
        std::int64_t v = (value - 8191) / 2;
        // Only the boost is divided, so both resolutions end at 1024: 16383 gives 8192 / 2 / 4,
        // and 127 gives 64 * 32 / 2.
        if (v > 0) v /= 4;
        return int(v);
    }
    std::int64_t v = (value - 63) * 32;
    if (v > 0) v /= 2;
    return int(v);
}

int seekModeOf(std::int64_t value, bool highResolution) {
    if (highResolution) return value < 8182 || value > 8202 ? 1 : 2;
    return value < 60 || value > 68 ? 1 : 2;
}

double seekAbsolute(std::int64_t value, bool highResolution, double maximum) {
    return maximum * (double(value) / (highResolution ? 16383.0 : 127.0));
}

std::optional<double> seekRelative(std::int64_t value, bool highResolution,
                                   std::int64_t& gathered) {
    gathered += highResolution ? (value - 8192) * 2 : (value - 64) * 25;
    // The sum must be an exact multiple of 100. Four messages of 65 add 25 each and release a jump
    // of 100, while 75 plus 50 makes 125 and goes on waiting. A sum of zero returns a jump of 0,
    // not nothing.
    if (gathered % 100 != 0) return std::nullopt;
    const std::int64_t jump = gathered;
    gathered = 0;
    return double(jump);
}

std::optional<std::int64_t> scrollStep(ScrollState& s, std::int64_t value) {
    const auto within = [value](std::int64_t lo, std::int64_t hi) {
        return value >= lo && value <= hi;
    };
    if (!s.gotFirst) {
        s.gotFirst = true;
        s.scrollMode = within(4, 59) || within(68, 123) ? 2 : within(60, 67) ? 1 : 0;
        // A knob's first position is where it stands, not a turn.
        s.lastMyValue = value;
        return std::nullopt;
    }
    // Nothing switches back from mode 2. These ranges are narrower than those for the first
    // message, so encoder steps of up to 7 either way leave the mode alone.
    if (within(8, 55) || within(72, 119)) s.scrollMode = 2;
    std::int64_t step = 0;
    if (s.scrollMode == 0) {
        step = within(1, 64) ? value : value == 0 ? 1 : value - 128;
    } else if (s.scrollMode == 1) {
        step = centreStep(value);
    } else {
        // Near the ends a knob is taken to have wrapped: from 125 to 3 is a step of 3, not -122,
        // and from 2 to 125 is -2.
        if (s.lastMyValue > 120 && value < 7)
            step = value;
        else if (s.lastMyValue < 7 && value > 120)
            step = value - 127;
        else
            step = value - s.lastMyValue;
        s.lastAbsoluteValue += step;
        s.lastMyValue = value;
    }
    return step;
}

}  // namespace midirules
