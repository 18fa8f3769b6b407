#pragma once
// The fade step of the main loop: one step per tick of the fade state of each deck output
// (player indexes 1 to 4). Other code starts a fade only by writing the state and its marks;
// this step advances it, applies the level through the player host and ends it.
//
// States: 0 none, 1 fade out, 2 fade in, 3 hold ducked then fade in, 4 hold ducked then fade
// out; any other positive state fades in. A zero fade length ends the fade at once at its
// target; a zero level at the end of a hold ends the hold's follow-up fade at once.
#include <array>
#include <cstdint>

namespace onair {

// The window's fade arrays and the values the step reads; arrays indexed by player index.
struct FadeState {
    std::array<int, 5>& fadenow;
    std::array<int, 5>& fademark;
    std::array<int, 5>& fadeinmark;
    std::array<int, 5>& fadeInDuration;
    std::array<int, 5>& outvol;
    std::array<int, 5>& outvolset;
    int& mlvol;
    bool& AutoGainMode;
    int segspeed;
    int masterLimit;
    double mastervol;
    int micatten;
};

// What a fade does to the outside world.
class FadeOutputs {
  public:
    virtual ~FadeOutputs() = default;
    virtual void changeVolume(std::int64_t pan, std::int64_t level, std::int64_t index) = 0;
    // The output's player is unloaded.
    virtual void clearPlayer(std::int64_t index) = 0;
    // The player index of the deck on air, and its cue button (pause at the cue point).
    virtual std::int64_t currentDeckChannel() = 0;
    virtual void cueCurrentDeck() = 0;
};

// One step for outputs 1 to 4, in that order, at tick `now`.
void stepOutputFades(FadeState& state, FadeOutputs& outputs, std::int64_t now, int pan);

}  // namespace onair
