#pragma once
// The end-of-track warning of the per-tick display: during the last seconds before the segue
// point the playing track's album art blinks between full and a third of its opacity, and the
// deck's play light on the MIDI controller blinks with it. Leaving the warning window (a new
// track, a seek back) restores the art and the light.
#include <cstdint>

namespace onair {

// The art and light the warning drives.
class EndCueArt {
  public:
    virtual ~EndCueArt() = default;
    virtual bool visible() = 0;
    virtual double opacity() = 0;
    virtual void setOpacity(double value) = 0;
    // 1 once the position has passed the segue point, else 0.
    virtual void setStatus(int status) = 0;
    virtual void light(bool on) = 0;
    virtual void redraw() = 0;
};

struct EndCueBlink {
    static constexpr double kDimmed = 0.33;

    // The warning window in seconds: 30, or for segue points under 150 s a fifth of the segue
    // time but at least 6 s.
    static double window(double segueTime);
    // One tick at `now`: the blink moves on every 30 ticks (60 while the mixer is shown).
    static void step(double position, double segueTime, std::int64_t now, bool mixerShown,
                     std::int64_t& endcueflash, EndCueArt& art);
};

}  // namespace onair
