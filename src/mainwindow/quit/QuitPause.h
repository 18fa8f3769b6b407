#pragma once
// The track on air brought to a quiet pause at quit: its level ramped to silence over a second
// and a half, then the player stopped where it is, so that the station does not end on a cut.
#include <functional>

class MyPlayer;

namespace quitpause {

inline constexpr int kRampMs = 1500;
inline constexpr int kStepMs = 30;

// Ramps the player's volume from where it stands to 0 in steps of kStepMs (waiting with
// `wait` between them; the audio plays on its own thread meanwhile), then stops it. Does
// nothing to a player that does not play.
void rampToSilenceAndPause(MyPlayer& player, const std::function<void(int ms)>& wait);

}  // namespace quitpause
