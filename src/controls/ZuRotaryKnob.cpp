#include "controls/ZuRotaryKnob.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/CatchAll.h"

namespace {
constexpr double kLowest = -6500;  // a drag goes below Min down to this
}

ZuRotaryKnob::ZuRotaryKnob(QWidget* parent) : QWidget(parent) { setFocusPolicy(Qt::NoFocus); }

void ZuRotaryKnob::updateValue(double value) {
    myValue_ = std::abs(value) < 1 ? 0 : value;
    update();
}

void ZuRotaryKnob::setValue(double value) {
    updateValue(value);
    catchAll("ZuRotaryKnob.Change", [this] { emit Change(); });
}

void ZuRotaryKnob::turnBy(double steps) {
    const double perStep = double(Max) / (ThrowInPixels > 0 ? ThrowInPixels : 100);
    setValue(std::clamp(myValue_ + steps * perStep, kLowest, double(Max)));
}

void ZuRotaryKnob::paintEvent(QPaintEvent*) {
    catchAll("ZuRotaryKnob.Paint", [this] {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF disc = QRectF(rect()).adjusted(2, 2, -2, -2);
        painter.setPen(QPen(KnobBorderColor, 2));
        painter.setBrush(KnobColor);
        painter.drawEllipse(disc);
        const int span = std::max(1, Max - Min);
        const double share = std::clamp((myValue_ - Min) / span, 0.0, 1.0);
        // 300 degrees of travel; the middle of the range points up when ZeroNorth.
        const double degrees = (ZeroNorth ? 90.0 : 240.0) - (share - (ZeroNorth ? 0.5 : 0)) * 300;
        const double radians = degrees * std::numbers::pi / 180;
        const QPointF centre = disc.center();
        const double radius = disc.width() / 2 - 3;
        painter.setPen(QPen(KnobBorderColor, 2));
        painter.drawLine(centre,
                         centre + QPointF(std::cos(radians) * radius, -std::sin(radians) * radius));
    });
}

void ZuRotaryKnob::mousePressEvent(QMouseEvent* event) { dragFromY_ = int(event->position().y()); }

void ZuRotaryKnob::mouseMoveEvent(QMouseEvent* event) {
    if (!(event->buttons() & Qt::LeftButton)) return;
    catchAll("ZuRotaryKnob.MouseDrag", [&] {
        const int y = int(event->position().y());
        turnBy(dragFromY_ - y);
        dragFromY_ = y;
    });
}

void ZuRotaryKnob::mouseDoubleClickEvent(QMouseEvent*) {
    catchAll("ZuRotaryKnob.DoubleClick", [this] { setValue(0); });
}

void ZuRotaryKnob::wheelEvent(QWheelEvent* event) {
    catchAll("ZuRotaryKnob.MouseWheel", [&] {
        const int steps = event->angleDelta().y() / 120;
        if (steps != 0) turnBy(steps);
    });
}
