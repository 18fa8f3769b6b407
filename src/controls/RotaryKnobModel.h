#pragma once
// The rotary knob's law, apart from its window: a vertical drag or the wheel turns it by
// Max / ThrowInPixels per pixel or wheel step (upwards up to Max, downwards down to the
// fixed -6500, so far below Min), a second press within 30 ticks resets it to 0, and a
// value between -1 and 1 settles at exactly 0. Its pointer covers 270 degrees: with
// ZeroNorth, -Max points to the lower left, 0 straight up and Max to the lower right; below
// Min the value is written as a multiple of Max, such as "-6x".
#include <QString>
#include <cstdint>

class RotaryKnobModel {
  public:
    static constexpr double kLowest = -6500;
    static constexpr double kDoubleClickTicks = 30;

    int Min = 0;
    int Max = 0;
    int ThrowInPixels = 0;  // 0 becomes 100 when the knob opens
    bool ZeroNorth = true;

    double myValue = 0;
    int CurMouseX = 0;
    int CurMouseY = 0;
    double doubleClickTicks = 0;  // when the last single press was made (clickticks)

    int value() const;  // cut towards zero
    // The change per pixel of travel or wheel step (0 while either number is 0).
    double step() const;
    // A press at (x, y) made at `now` (clickticks of its event): true when it is a double
    // click (the value is then 0).
    bool press(int x, int y, double now);
    // A drag step to (x, y); horizontal movement never turns the knob.
    void drag(int x, int y);
    // A wheel step: a positive deltaY (towards the user) lowers the value.
    void wheel(int deltaY);
    // |value| < 1 becomes 0.
    void settle();

    // The pointer's angle in degrees, measured from the positive x axis towards the
    // positive y axis (downwards on screen): 135 lower left, 270 up, 405 lower right.
    double pointerDegrees() const;
    // "-6x" below Min; empty otherwise.
    QString multiplierText() const;
};
