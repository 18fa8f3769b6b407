#pragma once
// encodedecode.updateActivity: keeps the computer awake while the playlist plays, playlist
// events are enabled, the microphone play-through is on or a video is presented (the video
// reason keeps the display awake too). The quit sequence ends every reason. Main thread only.
#include "platform/system/SystemActivity.h"

namespace encodedecode {

enum class Activities : int {
    All = platform::SystemActivity::kAll,
    Playback = platform::SystemActivity::kPlayback,
    Events = platform::SystemActivity::kEvents,
    Playthru = platform::SystemActivity::kPlaythru,
    Video = platform::SystemActivity::kVideo,
};

// Begins (`begin` true) or ends the activity of one reason; All ends every reason. Returns at
// once: the desktop's services are asked in the background.
void updateActivity(Activities reason, bool begin);
bool activityHeld(Activities reason);

// Replaces the desktop service (tests); nullptr goes back to the machine's buses. Ends every
// activity held through the one before.
void setActivityInhibitorForTesting(platform::ActivityInhibitor* inhibitor);

}  // namespace encodedecode
