/*
 * Answers the audio player's output and movie-player requests without any lookup of its own.
 */
#include "HelperPlayerHost.h"

#include <algorithm>

void HelperPlayerHost::getDivertOutputProxyKey(QString& role, QString& deviceName,
                                               std::int64_t& channel, std::uint32_t& deviceID) {
    deviceName = role;
    channel = std::clamp<std::int64_t>(channel, 0, 7);  // pairs 1+2 .. 15+16
    deviceID = 0;
}

// Not a plain getter: HelperSession's callback also makes the movie player active.
MyPlayer* HelperPlayerHost::moviePlayer(int) { return movie_ ? movie_() : nullptr; }
