#pragma once
// The one reading of the wheel for every control that takes it. Qt counts a delta positive when
// the wheel turns away from the user and when it scrolls left (a scroll to the right is -120 on
// X11); the program counts the other way round, as the decks', knobs', sliders' and crossfader's
// wheel rules do: positive when the wheel turns towards the user (scrolling down) and when it
// scrolls right. A desktop that scrolls "naturally" hands the deltas over reversed and says so:
// lists and views move with the deltas as they come (as scrolled), while the knobs, sliders and
// the crossfader follow the wheel itself (as turned).
#include <QPoint>
#include <QPointF>
#include <QWheelEvent>

namespace wheelsteps {

enum class Direction { AsScrolled, AsTurned };

// Qt's angle delta in the program's sense: eighths of a degree, 120 a notch.
inline QPoint angle(const QWheelEvent& event, Direction direction = Direction::AsScrolled) {
    const QPoint delta = -event.angleDelta();
    return direction == Direction::AsTurned && event.inverted() ? -delta : delta;
}

// In steps: a notch is 3, a trackpad's pixels are taken a third at a time.
inline QPoint steps(const QWheelEvent& event, Direction direction = Direction::AsScrolled) {
    const QPoint pixels = event.pixelDelta();
    QPoint s = pixels.isNull() ? QPoint(angle(event).x() / 40, angle(event).y() / 40)
                               : QPoint(-pixels.x() / 3, -pixels.y() / 3);
    if (direction == Direction::AsTurned && event.inverted()) s = -s;
    return s;
}

// In notches, parts of a notch kept.
inline QPointF notches(const QWheelEvent& event, Direction direction = Direction::AsScrolled) {
    return QPointF(angle(event, direction)) / 120.0;
}

}  // namespace wheelsteps
