/*
 * Turns presses, drags and wheel steps into one fractional value, from which the pointer angle and
 * the texts are derived. A press must come before a drag, because drag measures travel from the
 * stored mouse position.
 */
#include "controls/RotaryKnobModel.h"

#include <cmath>

#include "controls/ClickTicks.h"

int RotaryKnobModel::value() const {
    if (!std::isfinite(myValue)) return 0;
    return static_cast<int>(std::trunc(myValue));
}

double RotaryKnobModel::step() const {
    if (ThrowInPixels == 0) return 0;
    return double(Max) / ThrowInPixels;
}

void RotaryKnobModel::settle() {
    if (!std::isfinite(myValue) || std::abs(myValue) < 1) myValue = 0;
}

bool RotaryKnobModel::press(int x, int y, double now) {
    if (clickticks::quick(doubleClickTicks, now, kDoubleClickTicks)) {
        // The stored time stays that of the first press, so a third press is still measured from
        // it.
        myValue = 0;
        return true;
    }
    doubleClickTicks = now;
    CurMouseX = x;
    CurMouseY = y;
    return false;
}

void RotaryKnobModel::drag(int x, int y) {
    if (y > CurMouseY) {
        myValue -= step() * (y - CurMouseY);
        if (myValue < kLowest) myValue = kLowest;
    }
    if (y < CurMouseY) {
        myValue += step() * (CurMouseY - y);
        if (myValue > Max) myValue = Max;
    }
    // Moving the anchor counts each pixel of travel once.
    CurMouseY = y;
    CurMouseX = x;
    settle();
}

void RotaryKnobModel::wheel(int deltaY) {
    myValue -= step() * deltaY;
    if (myValue < kLowest)
        myValue = kLowest;
    else if (myValue > Max)
        myValue = Max;
    settle();
}

double RotaryKnobModel::pointerDegrees() const {
    // Without a scale there is no turning: the pointer stands straight up.
    if (Max == 0) return 270;
    // With Max 100, o is 5.4: value 0 gives 25 * 5.4 + 135 = 270, and value 100 gives 405.
    const double o = 270.0 / (Max / 2.0);
    const double t = ZeroNorth ? (myValue / 4 + Max / 4.0) * o : myValue / 4 * o;
    return 135 + t;
}

QString RotaryKnobModel::multiplierText() const {
    if (Max == 0 || !(myValue < Min)) return {};
    return QString::number(static_cast<long long>(std::round(myValue / Max))) + QLatin1Char('x');
}
