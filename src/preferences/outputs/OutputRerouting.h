#pragma once
// Sends the players to their outputs again after an output's device or channel pair
// changed. Each player is told its role once, directly: the deck moved to the preview output
// to be pre-listened stays there and no deck is moved through the other output on the way, so
// a re-apply (a device event, a forced refresh) is heard only where the device really changed.
// Then the deck being pre-listened takes the route the outputs now give it (the mixer's).
#include "preferences/outputs/OutputRoutingHost.h"

namespace outputrouting {

// The decks are players 1 (right) and 4 (left), the preview player is 5.
inline constexpr std::int64_t kPreviewPlayer = 5;

void reroute(OutputRoutingHost::Output changed, OutputRoutingHost& host);

}  // namespace outputrouting
