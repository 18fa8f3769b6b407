#pragma once
// The fader's law, apart from its window: the value between minimum and maximum, the knob
// cap's position along the bar (its leading edge, 0 .. barLength points), and how a press, a
// drag step and a wheel step move them. Placing rounds to the nearest point, reading cuts
// towards zero, so a press that leaves the knob where it is can still move the value to the
// value of its point.
//
// Every division is guarded: an empty range (maximum at or below minimum) or a bar of no
// length places the knob at 0 and reads minimum, so no NaN or infinity is ever turned into
// an integer, and the value never leaves minimum .. maximum (with maximum below minimum it
// is always minimum).
#include <cstdint>

struct FaderGeometry {
    bool vertical = true;  // height >= width: a square fader is vertical
    int barLength = 0;     // the length along the bar minus the cap's thickness
    int thickness = 0;     // the cap's extent along the bar
};

class FaderModel {
  public:
    int minimum = 0;
    int maximum = 0;
    bool reverse = false;  // maximum at the leading end (the top of a vertical fader)
    int mode = 0;          // how a press takes hold: 0 jump or grab, 1 grab only, 2 relative
    int autoGainOffset = 0;

    int value() const { return value_; }
    int knobPosition() const { return knobPosition_; }
    void setKnobPosition(int position) { knobPosition_ = position; }
    int grabOffset() const { return mos_; }
    int lastKnobPosition() const { return lastKnobPosition_; }

    // The value held in the range: above maximum it is maximum, then below minimum minimum.
    int held(double v) const;
    // The knob position of a value, and the value of a knob position.
    int positionFor(int value, int barLength) const;
    int valueAt(int position, int barLength) const;

    // updateValue: sets the value and places the knob; true when the knob moved or the
    // automatic-gain offset changed since the last placing (the look must be redrawn).
    bool place(double v, int barLength);

    // A press at axis coordinate c. False when it is ignored (mode 1 off the cap): nothing
    // changes and nothing follows. Otherwise the knob jumps or is taken hold of and the
    // value follows it.
    bool press(int c, const FaderGeometry& g);
    // A drag step at axis coordinate c; true when the knob moved from where its value was
    // last read or placed (the value was then set). So a drag to the end where an earlier
    // drag stopped still reads the value there, after a press or a placing moved the knob.
    bool drag(int c, const FaderGeometry& g);
    // The wheel's step along the fader: deltaY on a vertical one; deltaX on a horizontal
    // one, or deltaY when deltaX is 0; subtracted when reversed.
    int wheelTarget(int deltaX, int deltaY, bool vertical) const;

  private:
    int clampPosition(double position, int barLength) const;

    int value_ = 0;
    int knobPosition_ = 0;
    int mos_ = 0;
    int lastKnobPosition_ = 0;
    int lastAutoGainOffset_ = 0;
};

namespace faderlaw {
// The size key under which the cap's thickness is cached: W + H + (W - H) x (W / H), or a
// key of its own for a control with no height.
double thicknessKey(int width, int height);

// The automatic-gain mark in the double-size picture (pixels): `offset` value units are
// offset / 768 of the bar; a positive offset (raising the level) points up from 10 pixels
// below the knob's leading edge, and the mark never reaches above 5 pixels from the top.
// `brightness` is the mark's HSV value: the longer the mark, the darker. Empty without a
// mark (no offset, or a bar of no length).
struct AutoGainMark {
    double left = 0, top = 0, width = 0, height = 0;
    double brightness = 0;
    bool empty() const { return !(width > 0 && height > 0); }
};
// s: picture pixels per point; p, t: the knob's position and thickness in points; Wg: the
// picture's width.
AutoGainMark autoGainMark(int offset, int barLength, double s, double p, double t, double Wg);
}  // namespace faderlaw
