#include "controls/Timer.h"

#include "core/CatchAll.h"

Timer::Timer(QObject* parent) : QObject(parent) {
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &Timer::fire);
}

void Timer::setPeriod(int milliseconds) {
    timer_.setInterval(milliseconds);
    if (mode_ != Off) timer_.start();
}

void Timer::setMode(int mode) {
    mode_ = mode == Single || mode == Multiple ? mode : Off;
    if (mode_ == Off)
        timer_.stop();
    else
        timer_.start();
}

void Timer::Reset() { setMode(mode_ == Off ? Single : mode_); }

void Timer::fire() {
    // A single timer is off before its action runs, so the action may arm it again.
    if (mode_ == Single) setMode(Off);
    catchAll("Timer.Action", [this] { emit Action(); });
}
