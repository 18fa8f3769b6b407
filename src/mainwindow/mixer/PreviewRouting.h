#pragma once
// Where the main window's preview deck plays, and whether a preview just opened may play.
// The preview belongs on the cue output. With discrete outputs it goes to the output of the
// deck that is not on air. Otherwise it goes to the program output when the operator holds
// Option (Alt) as it starts, and to the cue output when not.
#include <QString>

namespace previewrouting {

struct Inputs {
    bool discrete = false;              // each deck has an output of its own
    bool leftDeckIdle = false;          // the idle deck (form1.DeckNext) is the left deck
    bool optionHeld = false;            // Alt is held down as the preview starts
    bool sameOutputAndChannel = false;  // program and cue share one device and channel
    bool playlistStarted = false;
};

struct Route {
    QString role;           // "outPlay" or "outCue"
    bool splitMix = false;  // preview hard left, program decks hard right on the shared output
    bool operator==(const Route&) const = default;
};

Route previewRoute(const Inputs& in);

// What follows the open of a preview, from its result (the length in seconds, or a negative
// code, or 0 when the player host has reported the failure itself).
enum class AfterOpen {
    Play,           // opened: route, level, cue and start it
    StopAndReport,  // the open failed: stop the preview, then tell the operator why
    // The host has told the operator already: nothing plays, the strip stays shown and the
    // next toggle starts the preview again.
    LeaveShown,
};
AfterOpen afterOpen(double openResult);

}  // namespace previewrouting
