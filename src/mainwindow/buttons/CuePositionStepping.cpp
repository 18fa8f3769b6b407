/*
 * Turns presses, held events and menu commands into single steps of the cue position, and puts off
 * the idle deck's cueing at each of them. A press steps at once and starts the look_ timer; from
 * then on the timer and the button's drags both end in held(), where the pace decides which events
 * step. The release, seen by the event filter or by held() itself, stops the timer and clears the
 * pace.
 */
#include "mainwindow/buttons/CuePositionStepping.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScopedValueRollback>
#include <algorithm>
#include <chrono>
#include <cmath>

#include "controls/Timer.h"
#include "controls/ZuButton.h"
#include "core/CatchAll.h"
#include "mainwindow/form1.h"

namespace {

constexpr double kRepeatAfterFirstMs = 166;
constexpr double kSpeedUpMs = 16;
constexpr double kFastestMs = 16;

double nowMs() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

// After a press lastStepMs_ is 0, so the first held event normally finds a gap of 666 ms or more,
// sets the period to 500 and does not step. The next step comes 500 ms later and sets the period
// to 166; each later one takes off 16: 150, 134 and so on to 22, then 16, the floor. The period is
// a least gap, since steps fall only on held events.
bool CueStepPace::held(double nowMs) {
    const double since = std::abs(nowMs - lastStepMs_);
    if (since >= kRestartMs) {
        period_ = kFirstRepeatMs;
        lastStepMs_ = nowMs;
        return false;
    }
    if (since < period_) return false;
    if (period_ == kFirstRepeatMs)
        period_ = kRepeatAfterFirstMs;
    else if (period_ < kFirstRepeatMs)
        period_ = std::max(kFastestMs, std::trunc(period_) - kSpeedUpMs);
    lastStepMs_ = nowMs;
    return true;
}

CuePositionStepping& CuePositionStepping::attach(form1& window) {
    if (CuePositionStepping* existing = of(window)) return *existing;
    return *new CuePositionStepping(window);
}

CuePositionStepping* CuePositionStepping::of(const form1& window) {
    return window.findChild<CuePositionStepping*>(QString(), Qt::FindDirectChildrenOnly);
}

CuePositionStepping::CuePositionStepping(form1& window) : QObject(&window), w_(window) {
    using ZuButtonMod::ZuButton;
    ZuButton* button = window.PL_rew();
    look_.setInterval(kHeldLookMs);
    connect(&look_, &QTimer::timeout, this, [this] { held(); });
    if (!button) return;
    connect(button, &ZuButton::MouseDown, this, [this](int x, int) { pressed(x); });
    connect(button, &ZuButton::MouseDrag, this, [this](int x, int) {
        lastX_ = x;
        held();
    });
    // The release ends the hold wherever it happens (the button raises MouseUp only inside).
    button->installEventFilter(this);
}

bool CuePositionStepping::eventFilter(QObject*, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease) released();
    return false;
}

// A cueNextStep other than 0 leaves the period alone, but the timer is reset in either case.
void CuePositionStepping::holdBackCueing(bool duringDrag) {
    Timer* cueing = w_.CueNextDelay();
    if (!cueing) return;
    if (w_.cueNextStep == 0 && !(duringDrag && cueing->Period() == kHoldBackMs))
        cueing->setPeriod(kHoldBackMs);
    cueing->Reset();
}

void CuePositionStepping::back() {
    holdBackCueing(false);
    w_.pl_rew_click();
}

void CuePositionStepping::forward() {
    holdBackCueing(false);
    w_.pl_ff_click();
}

void CuePositionStepping::pressed(int x) {
    catchAll("form1.PL_rew.MouseDown", [&] {
        holdBackCueing(false);
        pace_.pressed();
        lastX_ = x;
        // Started before the step, so that held() can still notice a release while a step's
        // warning is open.
        look_.start();
        step(x);
    });
}

void CuePositionStepping::held() {
    // A release the button did not see (a warning window took the pointer) ends the hold.
    if (!(QGuiApplication::mouseButtons() & Qt::LeftButton)) {
        released();
        return;
    }
    if (stepping_) return;  // a step's warning is still asking
    catchAll("form1.PL_rew.MouseDrag", [&] {
        // Runs at every held event, also those that do not step, so the cueing keeps waiting while
        // the button is down.
        holdBackCueing(true);
        if (pace_.held(nowMs())) step(lastX_);
    });
}

void CuePositionStepping::released() {
    look_.stop();
    pace_.released();
}

// The side is read at every step: moving across the middle turns the direction.
void CuePositionStepping::step(int x) {
    const QScopedValueRollback<bool> inStep(stepping_, true);
    const ZuButtonMod::ZuButton* button = w_.PL_rew();
    // On a button 41 wide the middle is 20.5: x = 20 steps back, x = 21 forward.
    if (button && x < button->width() / 2.0)
        w_.pl_rew_click();
    else
        w_.pl_ff_click();
}
