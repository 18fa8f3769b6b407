#pragma once
// The fader: an integer value between minimum and maximum, shown as a knob cap (the button's
// vector icon, `pdf`) that slides along a bar, horizontal when the control is wider than
// high and vertical otherwise. It is the skinned icon button: the cap's position is the
// icon's offset along the bar, and the layers under the cap (slider track, progress fill,
// gain-meter ruling, automatic-gain mark, border) are drawn into the button's picture
// before the cap, so they share its embossed look. The law is FaderModel's.
//
// A press takes hold of the knob by `mode` (0: the cap's centre jumps under a press off the
// cap, a press on it grabs it where pressed; 1: only a press on the cap takes hold; 2: the
// knob stays and follows the pointer's movement), a drag moves it, and both raise
// ValueChanged and run one pass of the main loop, so a change is heard at once. A wheel
// event is raised as MouseWheel to an owner that handles it; without one the knob steps one
// value unit per wheel step. The value is always within minimum .. maximum.
#include <QImage>
#include <functional>

#include "controls/FaderModel.h"
#include "controls/ZuButton.h"

class ZuKnob : public ZuButtonMod::ZuButton {
    Q_OBJECT
  public:
    explicit ZuKnob(QWidget* parent = nullptr);

    int value() const { return model_.value(); }
    // The assigning form: updateValue, then ValueChanged, also when nothing changed.
    void setValue(int value) { setValue(value, true); }
    void setValue(int value, bool redraw);
    // Sets the value (held in the range) and places the knob without raising ValueChanged;
    // with redraw the look is rebuilt when the knob moved or the automatic-gain offset
    // changed.
    void updateValue(int value, bool redraw);

    int minimum() const { return model_.minimum; }
    int maximum() const { return model_.maximum; }
    // The range is stored; nothing moves until the next updateValue.
    void setMinimum(int minimum) { model_.minimum = minimum; }
    void setMaximum(int maximum) { model_.maximum = maximum; }
    void setRange(int minimum, int maximum);

    // The geometry: the cap's position (the icon offset along the bar; -1 before it was
    // ever placed, which draws the cap centred), its thickness along the bar in points
    // (measured from the icon and cached by the control's size) and the bar's length.
    bool vertical() const { return height() >= width(); }
    int knobPosition() const;
    int knobThickness();
    int barLength();

    // Settings of the placed control.
    int autoGainOffset = 0;  // signed, in value units; drawn as the automatic-gain mark
    bool drawGainMeter = false;
    bool drawSliderTrack = false;
    bool hasBorder = false;
    bool reverse = false;
    bool showAutoGain = false;
    bool showProgress = false;
    bool useWindowOffset = false;
    int mode = 0;
    // The owner's answer to a press (x, y in the control): true when the owner handled it,
    // and the knob then neither moves nor follows the drag that goes on from it.
    std::function<bool(int x, int y)> ownerTakesPress;
    QImage GainMeter;     // the ruling; made at the first showing when none is given
    QImage myBackground;  // drawn first, stretched over the control

  signals:
    // The wheel in whole steps (one notch is 3), positive downwards and to the right. An
    // owner that connects it steps the knob itself.
    void MouseWheel(int x, int y, int deltaX, int deltaY);

  protected:
    bool keepHoverOnExit() override;
    void paintContent(QPainter& surface) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

  private:
    void syncModel();
    void setKnobPosition(int position);
    FaderGeometry geometry();
    void DrawMe(QPainter& g);
    void makeGainMeter();
    static void runMainLoop();

    FaderModel model_;
    int lastKnobThickness_ = 0;
    double lastKnobThicknessHWSizes_ = 0;
    bool opened_ = false;
    bool ownerTook_ = false;  // the owner handled the press that the drag goes on from
};
