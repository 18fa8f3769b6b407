#pragma once
// The compact now-playing deck of the top strip, drawn simply for now: its frame.
#include <QWidget>

class cControllerMini : public QWidget {
    Q_OBJECT
  public:
    explicit cControllerMini(QWidget* parent = nullptr);

    int timerRemainDelay = 0;

  protected:
    void paintEvent(QPaintEvent* event) override;
};
