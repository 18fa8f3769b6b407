#pragma once
// Cue stepping over the playlist's list: the cue offset moves by one row, forward (the next
// upcoming row is passed over) or back (the row last passed is upcoming again), with the
// upcoming length and the in-playlist marks of a track row that crosses the cue point.
// And the replace warning's test: whether a deck can be heard.
class ZuListModel;

namespace cuestep {

// Steps by `delta` (+1, -1; 0 repeats `lastDelta`, which keeps the last step given).
// Returns whether the cue offset moved. The first upcoming row is selected either way.
bool step(ZuListModel& list, int delta, int& lastDelta);

// What the replace warning knows of a deck.
struct DeckSound {
    bool playing = false;
    double position = 0;
    double duration = 0;
    bool cueLit = false;
    bool left = false;
};
// Left deck through below 235 on the crossfader, right deck above 20 (not mirror images).
inline constexpr double kLeftAudibleBelow = 235;
inline constexpr double kRightAudibleAbove = 20;
bool audible(const DeckSound& deck, double mixlevel);

}  // namespace cuestep
