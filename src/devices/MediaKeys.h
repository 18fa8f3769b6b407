#pragma once
// The keyboard's media keys, turned into the main window's transport commands: volume, the
// play/pause rule, the cue mark one row up, jumps and segue. The keys arrive here by their
// media-key codes (0 SoundUp ... 23 IlluminationToggle), whether from the desktop's
// media-player interface or as keys typed to the program's windows; no source here gives the
// arrow keys' codes or an infrared remote's buttons. Main thread only.
#include <optional>

class MediaKeyTarget {
  public:
    virtual ~MediaKeyTarget() = default;
    virtual void VolUp() = 0;
    virtual void VolDown() = 0;
    // Pauses or resumes the current deck.
    virtual void PlayPauseBreak() = 0;
    // Starts a stopped playlist, stops a started one.
    virtual void playstart_click() = 0;
    virtual void pl_rew_click() = 0;  // the cue mark one row up
    virtual void fastforward_click() = 0;
    virtual void rewind_click() = 0;
    virtual void segway_click() = 0;
    virtual bool playlistStarted() = 0;
    virtual bool appIsFrontmost() = 0;
};

namespace mediakeys {

enum Code {
    SoundUp = 0,
    SoundDown = 1,
    Eject = 14,
    Play = 16,
    Next = 17,
    Previous = 18,
    Fast = 19,
    Rewind = 20,
};

// A media key event: keyState 1 is a key going down (repeats included); any other state
// does nothing.
void receivedMediaKeyEvent(MediaKeyTarget& target, int code, int keyState);

// The media-key code of a key Qt names, or none for any other key.
std::optional<int> codeOfQtKey(int qtKey);

}  // namespace mediakeys
