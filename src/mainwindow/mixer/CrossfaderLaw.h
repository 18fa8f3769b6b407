#pragma once
// The two laws that turn the mixer's controls into what each deck's player hears: the level
// fader's stored level (the effective level from it is core/OutputLevel's) and the crossfader law
// (crossfader position, cue state and both effective levels to a balance and a volume per deck, and
// whether the advance prompt should flash). Pure functions: the mixer feeds them the main
// window's state and hands their results to the player host.
#include <cstdint>

namespace crossfader {

// The stored level of a level fader's value: 0..256 as is, above that twice as steep, so
// that the fader's top (512) gives 768.
int levelFromFader(int faderValue);
// The fader value that shows a stored level, the inverse of levelFromFader.
int faderFromLevel(int storedLevel);
// The automatic-gain bar of a fader: how far the gain factor moves the stored level.
int autoGainBar(int storedLevel, double autoGain);
// A deck's level while it plays on the cue output: cue volume x stored level / 256.
int cueLevel(int masterCueVolume, int storedLevel);

struct Inputs {
    double position = 128;  // form1.mixlevel, 0 = only the left deck .. 256 = only the right
    bool split = false;     // program and cue share one output (cue on the left side)
    bool cue = false;       // a deck plays on the cue output
    bool leftCued = false;  // the left deck is the cued one
    // The cued deck is the deck on air: the operator checks what goes out. Its program
    // level stays on the program side (the right of a shared output, or its own output),
    // and the cue level goes only where the operator listens: the left of a shared output,
    // or the copy of its sound on a cue output of its own.
    bool cuedOnAir = false;
    bool discrete = false;    // each deck has an output of its own
    bool leftIsNext = false;  // the left deck holds the next track
    int leftLevel = 0;        // outvol of the left deck
    int rightLevel = 0;       // outvol of the right deck
    int leftCueLevel = 0;     // cuevol of the left deck
    int rightCueLevel = 0;    // cuevol of the right deck
    // A fade or a pause's ramp drives the deck's player, and its current volume, which the
    // law keeps wherever the crossfader does not lower that deck.
    bool leftFading = false;
    int leftPlayerVolume = 0;
    bool rightFading = false;
    int rightPlayerVolume = 0;
};

struct DeckMix {
    std::int64_t balance = 0;  // -128 full left .. 128 full right
    std::int64_t level = 0;
    bool operator==(const DeckMix&) const = default;
};

struct Result {
    DeckMix left;
    DeckMix right;
    // The level of the copy on the cue output of the deck on air in the headphones, with a
    // cue output of its own (cue, cuedOnAir, neither split nor discrete); 0 otherwise.
    std::int64_t cueCopyLevel = 0;
    bool farEnd = false;  // the crossfader stands at the end where the advance prompt flashes
};

Result apply(const Inputs& in);

}  // namespace crossfader
