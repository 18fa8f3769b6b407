#pragma once
// The keyboard's media keys and the infrared remote's buttons, turned into the main window's
// transport commands: volume, the play/pause rule, the cue mark, jumps, segue and automatic
// mode. The keys arrive here by their media-key codes (0 SoundUp ... 23
// IlluminationToggle), whether from the desktop's media-player interface or as keys typed
// to the program's windows. Main thread only.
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
    virtual void pl_ff_click() = 0;   // the cue mark one row down
    virtual void pl_rew_click() = 0;  // the cue mark one row up
    virtual void fastforward_click() = 0;
    virtual void rewind_click() = 0;
    virtual void segway_click() = 0;
    virtual void autoseg_click() = 0;
    virtual bool playlistStarted() = 0;
    virtual bool appIsFrontmost() = 0;
};

namespace mediakeys {

enum Code {
    SoundUp = 0,
    SoundDown = 1,
    UpArrow = 8,
    DownArrow = 9,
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

// A remote button by its identifier (2 volume up ... 32768 segue); a release does nothing.
void buttonPressed(MediaKeyTarget& target, int identifier, bool pressed);

// The media-key code of a key Qt names, or none for any other key.
std::optional<int> codeOfQtKey(int qtKey);

}  // namespace mediakeys
