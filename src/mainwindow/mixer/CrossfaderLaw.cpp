#include "mainwindow/mixer/CrossfaderLaw.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/audio/AudioLaws.h"

namespace crossfader {
namespace {

// Levels and balances are truncated toward zero; a value outside the integer range (or not a
// number) never reaches an integer.
std::int64_t truncated(double value) {
    if (!std::isfinite(value)) return 0;
    constexpr double limit = double(std::numeric_limits<int>::max());
    if (value > limit) return std::numeric_limits<int>::max();
    if (value < -limit) return -std::numeric_limits<int>::max();
    return std::int64_t(std::trunc(value));
}

// Where the advance prompt flashes: past 250 toward the right, or, with separate outputs and
// the left deck next, below 5.
bool atFarEnd(const Inputs& in) {
    if (in.discrete && in.leftIsNext) return in.position < 5;
    return in.position > 250;
}

// The level the crossfader gives a deck on the program: moving right lowers only the left
// deck, moving left only the right deck.
double programLevel(const Inputs& in, bool leftDeck) {
    const double p = in.position;
    if (leftDeck) return p > 128 ? in.leftLevel - (p - 128) * (in.leftLevel / 128.0) : in.leftLevel;
    return p < 128 ? (in.rightLevel / 128.0) * p : in.rightLevel;
}

}  // namespace

int levelFromFader(int faderValue) { return faderValue <= 256 ? faderValue : 2 * faderValue - 256; }

int faderFromLevel(int storedLevel) {
    if (storedLevel <= 256) return storedLevel;
    return int(truncated(256 + (storedLevel - 256) / 2.0));
}

int autoGainBar(int storedLevel, double autoGain) {
    return int(truncated(autoGain * storedLevel - storedLevel));
}

int cueLevel(int masterCueVolume, int storedLevel) {
    return int(truncated(double(masterCueVolume * storedLevel) / 256));
}

Result apply(const Inputs& in) {
    const double p = in.position;
    const double left = in.leftLevel;
    const double right = in.rightLevel;
    const double towardRight = programLevel(in, true);
    const double towardLeft = programLevel(in, false);

    double balL = 0, balR = 0, levL = left, levR = right;
    const bool cuedLeft = in.cue && in.leftCued;
    if (p > 128) {
        levL = towardRight;
        if (in.split) {
            balL = cuedLeft ? std::trunc(128 - p) : 128;
            balR = cuedLeft ? 128 : 0;
        }
    } else if (!in.split) {
        levL = in.leftFading ? in.leftPlayerVolume : left;  // a running fade keeps its volume
        levR = towardLeft;
    } else if (cuedLeft) {
        balR = 128;
        levR = towardLeft;
    } else {
        balL = 128;
        balR = std::trunc(p - 128);
    }

    // A running fade on the right deck keeps its volume as the left deck's does, from the
    // centre on to the right, where the crossfader leaves that deck at its full level: set
    // there, the full level and the fade's took turns at the player at each re-application
    // of the levels (a master volume step, a talk-over step, the automatic gain).
    if (!in.split && p >= 128 && in.rightFading) levR = in.rightPlayerVolume;

    Result result;
    result.left = {truncated(balL), truncated(levL)};
    result.right = {truncated(balR), truncated(levR)};
    // The cued deck plays at its cue level when it shares the outputs with the other deck,
    // except on the air: the deck on air keeps its program level there.
    if (in.cue && !in.discrete) {
        DeckMix& cued = in.leftCued ? result.left : result.right;
        const std::int64_t cueLevel = in.leftCued ? in.leftCueLevel : in.rightCueLevel;
        if (!in.cuedOnAir) {
            cued.level = cueLevel;
        } else if (in.split) {
            // The cue on the left side of the shared output, the program on the right at the
            // level the crossfader gives the deck (the split law above leaves the right deck
            // at its full level left of the centre, where its cue level took its place).
            const audiolaws::SideMix sides =
                audiolaws::sideLevels(cueLevel, truncated(programLevel(in, in.leftCued)));
            cued = {sides.balance, sides.volume};
        } else {
            result.cueCopyLevel = cueLevel;
        }
    }
    result.farEnd = atFarEnd(in);
    return result;
}

}  // namespace crossfader
