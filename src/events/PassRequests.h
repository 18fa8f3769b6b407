#pragma once
// What the actions of one scheduler pass ask of its end step: re-cue the idle deck, check
// the rules and start a stopped playlist because rows came in, segue to the next row.

namespace events {

struct PassRequests {
    bool cueNext = false;
    bool playlistChanged = false;
    bool segue = false;
};

}  // namespace events
