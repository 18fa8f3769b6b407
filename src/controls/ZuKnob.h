#pragma once
// The fader and knob control, drawn simply for now: a track along its longer side with the
// value's position marked, the minimum at the top or left end (at the far end when `reverse`). It
// keeps the settings the windows give it and raises ValueChanged when its value changes. A press
// sets the value at the pointer; in mode 2 it takes hold of the knob where it is and a drag moves
// it by the distance dragged. The wheel is raised as MouseWheel to owners that step it themselves
// (the decks' pitch faders); without one a wheel step is one value unit.
#include <QString>
#include <QWidget>

class ZuKnob : public QWidget {
    Q_OBJECT
  public:
    explicit ZuKnob(QWidget* parent = nullptr);

    int value() const { return value_; }
    void setValue(int value);  // held in minimum..maximum
    int minimum() const { return minimum_; }
    int maximum() const { return maximum_; }
    void setMinimum(int minimum);
    void setMaximum(int maximum);
    // Stores the range and moves nothing until the next updateValue.
    void setRange(int minimum, int maximum);
    // Places the knob at the value (held in the range) without raising ValueChanged.
    void updateValue(int value, bool redraw);
    // Places it and raises ValueChanged, also when the value stays the same.
    void setValue(int value, bool redraw);

    QString Caption;
    bool Bold = false;
    QString Font = QStringLiteral("System");
    int FontSize = 0;
    QString pdf;
    bool drawCaption = true;
    bool showProgress = false;
    bool drawGainMeter = false;
    bool drawSliderTrack = false;
    bool hasBorder = false;
    bool reverse = false;
    bool showAutoGain = false;
    bool useWindowOffset = false;
    bool captionOnLeft = false;
    bool darkMode = false;
    bool drawIconFlipped = false;
    bool flipped = false;
    bool forceDraw = false;
    bool inverse = false;
    bool stealth = false;
    int mode = 0;
    int knobPosition = 0;
    int autoGainOffset = 0;

  signals:
    void ValueChanged();
    // The wheel in whole steps (one notch is 3), positive downwards and to the right.
    void MouseWheel(int x, int y, int deltaX, int deltaY);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

  private:
    void takeValueAt(const QPoint& at);
    void dragBy(const QPoint& at);
    int held(int value) const;

    QPoint pressAt_;
    int pressValue_ = 0;

    int minimum_ = 0;
    int maximum_ = 0;
    int value_ = 0;
};
