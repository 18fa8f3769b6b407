#include "controls/FaderModel.h"

#include <algorithm>
#include <cmath>

namespace {

// Nearest whole number, halves away from zero; what is not finite counts as 0.
double nearest(double x) { return std::isfinite(x) ? std::round(x) : 0; }
double cut(double x) { return std::isfinite(x) ? std::trunc(x) : 0; }

}  // namespace

int FaderModel::held(double v) const {
    if (!std::isfinite(v)) v = minimum;
    if (v > maximum) v = maximum;
    if (v < minimum) v = minimum;
    return static_cast<int>(v);
}

int FaderModel::clampPosition(double position, int barLength) const {
    const double top = std::max(0, barLength);
    return static_cast<int>(std::clamp(cut(position), 0.0, top));
}

int FaderModel::positionFor(int value, int barLength) const {
    double p = 0;
    const double span = double(maximum) - double(minimum);
    if (span > 0 && barLength > 0) p = nearest((double(value) - minimum) / (span / barLength));
    if (reverse) p = barLength - p;
    return clampPosition(p, barLength);
}

int FaderModel::valueAt(int position, int barLength) const {
    double v = minimum;
    const double span = double(maximum) - double(minimum);
    if (span > 0 && barLength > 0) v = cut(minimum + position * (span / barLength));
    if (reverse) v = double(maximum) + double(minimum) - v;
    return held(v);
}

bool FaderModel::place(double v, int barLength) {
    value_ = held(v);
    const int p = positionFor(value_, barLength);
    if (p == knobPosition_ && autoGainOffset == lastAutoGainOffset_) return false;
    lastAutoGainOffset_ = autoGainOffset;
    knobPosition_ = lastKnobPosition_ = p;
    return true;
}

bool FaderModel::press(int c, const FaderGeometry& g) {
    switch (mode) {
        case 0:
            mos_ = c - knobPosition_;
            if (mos_ < 0 || mos_ > g.thickness) mos_ = g.thickness / 2;
            break;
        case 1:
            if (c < knobPosition_ || c > knobPosition_ + g.thickness) return false;
            mos_ = c - knobPosition_;
            break;
        case 2:
            mos_ = c - knobPosition_;
            break;
        default:
            break;  // other modes keep the grab of the previous press
    }
    knobPosition_ = lastKnobPosition_ = clampPosition(double(c) - mos_, g.barLength);
    value_ = valueAt(knobPosition_, g.barLength);
    return true;
}

bool FaderModel::drag(int c, const FaderGeometry& g) {
    knobPosition_ = clampPosition(double(c) - mos_, g.barLength);
    if (knobPosition_ == lastKnobPosition_) return false;
    lastKnobPosition_ = knobPosition_;
    value_ = valueAt(knobPosition_, g.barLength);
    return true;
}

int FaderModel::wheelTarget(int deltaX, int deltaY, bool vertical) const {
    const int d = vertical || deltaX == 0 ? deltaY : deltaX;
    const double target = reverse ? double(value_) - d : double(value_) + d;
    return held(target);
}

namespace faderlaw {

double thicknessKey(int width, int height) {
    if (height == 0) return -1.0 - std::abs(double(width));
    const double w = width, h = height;
    return w + h + (w - h) * (w / h);
}

AutoGainMark autoGainMark(int offset, int barLength, double s, double p, double t, double Wg) {
    AutoGainMark mark;
    if (offset == 0 || barLength <= 0) return mark;
    const double N = std::trunc(Wg - 2);
    double L = cut(-(offset / (768.0 / barLength)) * s);
    const double J = cut(p * s);
    mark.brightness = std::max(0.0, 170.0 / 255.0 - std::abs(L) / 350.0);
    if (J + L < 0) L = -J;
    mark.left = 1;
    mark.width = N;
    if (L > 0) {
        mark.top = J + t - 10;
        mark.height = L + 5;
    } else if (L < 0) {
        mark.top = J + L + 5;
        mark.height = 5 - L;
    }
    return mark;
}

}  // namespace faderlaw
