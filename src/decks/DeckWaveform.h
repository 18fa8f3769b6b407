#pragma once
// Plain stand-in of the waveform view: a bar from minimum to maximum seconds with the play
// position marked. A press or drag along it sets the value from the pointer's x and raises
// ValueChanged; the wheel is passed on in whole steps. The loop view draws its bar in the
// loop colour. The rendered wave itself comes with the real control.
#include <QWidget>

namespace decks {

class ZuWaveform : public QWidget {
    Q_OBJECT
  public:
    explicit ZuWaveform(QWidget* parent);

    double minimum = 0;
    double maximum = 0;
    bool loopView = false;

    double value() const { return value_; }
    void setValue(double seconds);  // quietly, as the position display moves it

  signals:
    void ValueChanged();
    void MouseWheel(int x, int y, int deltaX, int deltaY);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

  private:
    void seekTo(int x);

    double value_ = 0;
};

}  // namespace decks
