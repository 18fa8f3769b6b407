#pragma once
// Wheel events in the integer steps the decks' and knobs' wheel rules count: one notch of a wheel
// is 3, a trackpad's pixels are taken a third at a time. Steps are positive when the wheel turns
// towards the user (scrolling down) and when scrolling right, the reverse of Qt's deltas;
// natural scrolling arrives already inverted.
#include <QPoint>
#include <QWheelEvent>

namespace wheelsteps {

inline QPoint steps(const QWheelEvent& event) {
    const QPoint pixels = event.pixelDelta();
    if (!pixels.isNull()) return QPoint(-pixels.x() / 3, -pixels.y() / 3);
    const QPoint angle = event.angleDelta();  // 120 per notch
    return QPoint(-angle.x() / 40, -angle.y() / 40);
}

}  // namespace wheelsteps
