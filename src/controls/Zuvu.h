#pragma once
// The level meter, drawn simply for now: its frame and the last level given to it. `mode`
// on is its two-deck form; `myLeft` is its resting Left in that form.
#include <QWidget>

class Zuvu : public QWidget {
    Q_OBJECT
  public:
    explicit Zuvu(QWidget* parent = nullptr);

    void setLevel(double left, double right);  // 0..1 each

    int channel = 0;
    bool mode = false;
    int myLeft = 0;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    double left_ = 0;
    double right_ = 0;
};
