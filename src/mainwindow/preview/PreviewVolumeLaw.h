#pragma once
// The preview volume knob's law: the knob is the cue volume (0 to 511, 256 unity); both
// decks' cue levels follow it, and so does the preview's own level, the previewed record's
// volume level times the knob. Where the preview shares the program's device and channel
// while the playlist runs, it is panned hard left and the mixer moves the program decks
// right. Levels never fall below 0 nor rise above the knob's top.
#include <cstdint>

namespace previewvolume {

constexpr int kTop = 511;
constexpr int kUnity = 256;

struct Inputs {
    int knob = kUnity;
    int leftStored = 0;   // outvolset of the left deck
    int rightStored = 0;  // outvolset of the right deck
    // The previewed record's volume level; unset (no record in the preview player) counts as
    // unity.
    int recordLevel = kUnity;
    bool shared = false;  // same device and channel, no discrete outputs
    bool playlistStarted = false;
};

enum class Route {
    Centre,            // centred, and the mixer re-applies the crossfader
    SplitLeft,         // split mode on, the mixer re-applied, then the preview hard left
    CentreOnlyShared,  // shared but the playlist is stopped: centred, nothing else
};

struct Result {
    int masterCueVolume = 0;
    int leftCue = 0;   // cuevol of the left deck
    int rightCue = 0;  // cuevol of the right deck
    int previewLevel = 0;
    Route route = Route::Centre;
};

Result apply(const Inputs& in);

// Where the preview's position knob seeks: its value in seconds, held 0.2 s before the end.
double seekTarget(int knobValue, int knobMaximum);

}  // namespace previewvolume
