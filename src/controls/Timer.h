#pragma once
// A timer with a period in milliseconds and a mode: 0 off, 1 single (fires once, one period
// after it was switched on, then is off), 2 multiple (fires every period). Restarting starts
// the period over; restarting a timer that is off arms it for one firing.
#include <QObject>
#include <QTimer>

class Timer : public QObject {
    Q_OBJECT
  public:
    enum Mode { Off = 0, Single = 1, Multiple = 2 };

    explicit Timer(QObject* parent = nullptr);

    int Period() const { return timer_.interval(); }
    void setPeriod(int milliseconds);
    int mode() const { return mode_; }
    void setMode(int mode);
    void Reset();

  signals:
    void Action();

  private:
    void fire();

    QTimer timer_;
    int mode_ = Off;
};
