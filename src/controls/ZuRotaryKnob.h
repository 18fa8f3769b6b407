#pragma once
// The rotary knob (the mixer's equaliser knobs), drawn simply: a disc with
// a pointer at its value (zero at the top when ZeroNorth). A vertical drag or the wheel turns
// it by Max / ThrowInPixels per pixel or step (upward up to Max, downward down to -6500), a
// double click returns it to 0; each change raises Change.
#include <QColor>
#include <QWidget>

class ZuRotaryKnob : public QWidget {
    Q_OBJECT
  public:
    explicit ZuRotaryKnob(QWidget* parent = nullptr);

    int value() const { return int(myValue_); }
    // Sets the value (magnitudes below 1 become 0), redraws and raises Change.
    void setValue(double value);
    // The same without raising Change.
    void updateValue(double value);

    int Min = -1024;
    int Max = 1024;
    int InitValue = 0;
    int ThrowInPixels = 100;
    bool ZeroNorth = true;
    QColor KnobColor = QColor(0x00, 0x00, 0x00);
    QColor KnobBorderColor = QColor(0xB2, 0xB7, 0xC2);

  signals:
    void Change();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

  private:
    void turnBy(double steps);

    double myValue_ = 0;
    int dragFromY_ = 0;
};
