#include "controls/ZuKnob.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "controls/StandInLook.h"
#include "core/CatchAll.h"

ZuKnob::ZuKnob(QWidget* parent) : QWidget(parent) { setFocusPolicy(Qt::NoFocus); }

void ZuKnob::setValue(int value) {
    const int held = std::clamp(value, minimum_, std::max(minimum_, maximum_));
    if (held == value_) return;
    value_ = held;
    update();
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
            const int y = 2 + int((height() - 10) * (1.0 - share));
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
    catchAll("ZuKnob.MouseDown", [&] { takeValueAt(event->position().toPoint()); });
}

void ZuKnob::mouseMoveEvent(QMouseEvent* event) {
    if (!(event->buttons() & Qt::LeftButton)) return;
    catchAll("ZuKnob.MouseDrag", [&] { takeValueAt(event->position().toPoint()); });
}

void ZuKnob::takeValueAt(const QPoint& at) {
    const bool vertical = height() >= width();
    const double length = vertical ? std::max(1, height()) : std::max(1, width());
    double share = vertical ? 1.0 - at.y() / length : at.x() / length;
    share = std::clamp(share, 0.0, 1.0);
    if (reverse) share = 1.0 - share;
    setValue(minimum_ + int(share * (maximum_ - minimum_)));
}
