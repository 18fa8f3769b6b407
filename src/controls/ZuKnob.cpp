#include "controls/ZuKnob.h"

#include <QMetaMethod>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "controls/StandInLook.h"
#include "controls/WheelSteps.h"
#include "core/CatchAll.h"

ZuKnob::ZuKnob(QWidget* parent) : QWidget(parent) { setFocusPolicy(Qt::NoFocus); }

void ZuKnob::setValue(int value) {
    const int held = std::clamp(value, minimum_, std::max(minimum_, maximum_));
    if (held == value_) return;
    value_ = held;
    update();
    catchAll("ZuKnob.ValueChanged", [this] { emit ValueChanged(); });
}

int ZuKnob::held(int value) const {
    return maximum_ < minimum_ ? value : std::clamp(value, minimum_, maximum_);
}

void ZuKnob::setRange(int minimum, int maximum) {
    minimum_ = minimum;
    maximum_ = maximum;
}

void ZuKnob::updateValue(int value, bool redraw) {
    value_ = held(value);
    if (redraw) update();
}

void ZuKnob::setValue(int value, bool redraw) {
    updateValue(value, redraw);
    catchAll("ZuKnob.ValueChanged", [this] { emit ValueChanged(); });
}

void ZuKnob::setMinimum(int minimum) {
    minimum_ = minimum;
    setValue(value_);
    update();
}

void ZuKnob::setMaximum(int maximum) {
    maximum_ = maximum;
    setValue(value_);
    update();
}

void ZuKnob::paintEvent(QPaintEvent*) {
    catchAll("ZuKnob.Paint", [this] {
        QPainter painter(this);
        if (hasBorder) StandInLook::frame(painter, *this);
        const bool vertical = height() >= width();
        const int span = maximum_ - minimum_;
        double share = span > 0 ? double(value_ - minimum_) / span : 0.0;
        if (reverse) share = 1.0 - share;
        const QColor track = palette().color(QPalette::Mid);
        const QColor thumb = palette().color(QPalette::Highlight);
        if (vertical) {
            const int x = width() / 2;
            painter.fillRect(x - 1, 2, 2, height() - 4, track);
            const int y = 2 + int((height() - 10) * share);
            painter.fillRect(1, y, width() - 2, 6, thumb);
        } else {
            const int y = height() / 2;
            painter.fillRect(2, y - 1, width() - 4, 2, track);
            const int x = 2 + int((width() - 10) * share);
            painter.fillRect(x, 1, 6, height() - 2, thumb);
        }
    });
}

void ZuKnob::mousePressEvent(QMouseEvent* event) {
    catchAll("ZuKnob.MouseDown", [&] {
        pressAt_ = event->position().toPoint();
        pressValue_ = value_;
        if (mode == 2) {
            setValue(value_, true);  // held where it is
        } else {
            takeValueAt(pressAt_);
        }
    });
}

void ZuKnob::mouseMoveEvent(QMouseEvent* event) {
    if (!(event->buttons() & Qt::LeftButton)) return;
    catchAll("ZuKnob.MouseDrag", [&] {
        if (mode == 2) {
            dragBy(event->position().toPoint());
        } else {
            takeValueAt(event->position().toPoint());
        }
    });
}

// Mode 2: the value moves by the distance dragged from the press, at the track's scale.
void ZuKnob::dragBy(const QPoint& at) {
    const bool vertical = height() >= width();
    const double travel = std::max(1, (vertical ? height() : width()) - 10);
    const int moved = vertical ? at.y() - pressAt_.y() : at.x() - pressAt_.x();
    const int step = static_cast<int>(std::lround(moved * (maximum_ - minimum_) / travel));
    setValue(pressValue_ + (reverse ? -step : step), true);
}

void ZuKnob::wheelEvent(QWheelEvent* event) {
    catchAll("ZuKnob.MouseWheel", [&] {
        const QPoint steps = wheelsteps::steps(*event);
        const QPoint at = event->position().toPoint();
        if (isSignalConnected(QMetaMethod::fromSignal(&ZuKnob::MouseWheel))) {
            emit MouseWheel(at.x(), at.y(), steps.x(), steps.y());
        } else {
            const bool vertical = height() >= width();
            const int d = vertical || steps.x() == 0 ? steps.y() : steps.x();
            setValue(value_ + (reverse ? -d : d), true);
        }
    });
    event->accept();
}

void ZuKnob::takeValueAt(const QPoint& at) {
    const bool vertical = height() >= width();
    const double length = vertical ? std::max(1, height()) : std::max(1, width());
    double share = (vertical ? at.y() : at.x()) / length;
    share = std::clamp(share, 0.0, 1.0);
    if (reverse) share = 1.0 - share;
    setValue(minimum_ + int(share * (maximum_ - minimum_)));
}
