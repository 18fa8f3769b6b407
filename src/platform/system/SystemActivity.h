#pragma once
// The program's system activities, one slot per reason: while a slot holds an activity the
// computer does not go to sleep when idle (the video reason keeps the display on too).
// Beginning a reason again replaces its activity with a new one; ending a reason that holds
// none does nothing. The desktop's services answer in the background (ActivityInhibitor.h):
// a call never waits for them. Main thread only.
#include <QString>
#include <array>
#include <memory>

#include "platform/system/ActivityInhibitor.h"

namespace platform {

class SystemActivity {
  public:
    // Reason values: 0 ends every reason; 1 playback, 2 events, 3 play-through, 4 video.
    static constexpr int kAll = 0;
    static constexpr int kPlayback = 1;
    static constexpr int kEvents = 2;
    static constexpr int kPlaythru = 3;
    static constexpr int kVideo = 4;

    explicit SystemActivity(ActivityInhibitor& inhibitor) : inhibitor_(inhibitor) {}

    // Begins or ends the activity of one reason; kAll ends all of them (`begin` unused); any
    // other value does nothing.
    void update(int reason, bool begin);

    bool held(int reason) const;
    // The text the desktop is given for a reason ("Playlist is playing", ...).
    static QString reasonText(int reason);

  private:
    ActivityInhibitor& inhibitor_;
    std::array<std::unique_ptr<HeldActivity>, 4> slots_;  // playback, events, play-through, video
};

}  // namespace platform
