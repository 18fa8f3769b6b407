#pragma once
// Plain stand-in of the vertical knob (the pitch faders of a deck): an integer value
// between a minimum at the top and a maximum at the bottom. In mode 2 a press takes hold of
// the thumb where it is and a drag moves it by the distance dragged. updateValue moves the
// thumb quietly; setValue moves it and raises ValueChanged, as a press or drag does.
#include <QString>
#include <QWidget>

namespace decks {

class ZuKnob : public QWidget {
    Q_OBJECT
  public:
    explicit ZuKnob(QWidget* parent);

    int minimum = 0;
    int maximum = 0;
    int mode = 0;
    bool reverse = false;
    QString pdf;  // the thumb's icon name

    int value() const { return value_; }
    void updateValue(int v, bool redraw);
    void setValue(int v, bool redraw);

  signals:
    void ValueChanged();
    // The wheel in whole steps (one notch is 3), the vertical delta positive downwards.
    void MouseWheel(int x, int y, int deltaX, int deltaY);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

  private:
    int limited(int v) const;
    double unitsPerPixel() const;

    int value_ = 0;
    bool dragging_ = false;
    int pressY_ = 0;
    int pressValue_ = 0;
};

}  // namespace decks
