#pragma once
// The rotary knob (the mixer's equaliser knobs): a disc with a pointer, drawn into the icon
// button's picture so it takes the button's embossed look, hover and pressed states. A
// vertical drag or the wheel turns it (RotaryKnobModel), a double click returns it to 0, and
// each of these raises Change; below Min it also writes its value as a multiple of Max
// ("-6x"). The value text goes into the button's caption, which the knob does not draw, so
// that each new value rebuilds the cached picture.
#include <QColor>

#include "controls/RotaryKnobModel.h"
#include "controls/ZuButton.h"

class ZuRotaryKnob : public ZuButtonMod::ZuButton {
    Q_OBJECT
  public:
    explicit ZuRotaryKnob(QWidget* parent = nullptr);

    int value() const { return model_.value(); }
    // The assigning form: takes the whole number as it is (no limit), redraws, raises Change.
    void setValue(int value);
    // The same without raising Change.
    void updateValue(int value);

    // Settings of the placed knob (copied into the law at every step).
    int Min = -1024;
    int Max = 1024;
    int InitValue = 0;
    int ThrowInPixels = 100;
    bool ZeroNorth = true;
    QColor KnobColor = QColor(0x00, 0x00, 0x00);        // kept for the owner; not drawn
    QColor KnobBorderColor = QColor(0xB2, 0xB7, 0xC2);  // kept for the owner; not drawn
    bool mouseOver = false;  // the pointer is over the knob (read in Change handlers)

    const RotaryKnobModel& law() const { return model_; }

  signals:
    void Change();

  protected:
    bool keepHoverOnExit() override;
    void paintContent(QPainter& surface) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

  private:
    void syncModel();
    void showValue();
    void settled();

    RotaryKnobModel model_;
    bool opened_ = false;
};
