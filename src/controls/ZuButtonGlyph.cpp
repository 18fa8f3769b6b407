/*
 * Draws simple transport symbols from triangles and rectangles, chosen by exact, case-sensitive
 * icon name. draw() reduces the box to a centred square, and the helpers cut it into halves and
 * fit triangles into them. Pen and brush are used as the caller set them on the painter.
 */
#include "controls/ZuButtonGlyph.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace ZuButtonGlyph {

namespace {

// A triangle pointing right (or left) filling `box`.
QPolygonF triangle(const QRectF& box, bool right) {
    // The tip sits halfway down the side it points to, and the opposite side of the box is the
    // base.
    if (right)
        return QPolygonF({box.topLeft(), QPointF(box.right(), box.center().y()), box.bottomLeft()});
    return QPolygonF({box.topRight(), QPointF(box.left(), box.center().y()), box.bottomRight()});
}

QRectF half(const QRectF& box, bool second) {
    const double w = box.width() / 2;
    return QRectF(box.left() + (second ? w : 0), box.top(), w, box.height());
}

}  // namespace

bool draw(QPainter& painter, const QRectF& box, const QString& icon) {
    // Keeps the glyph undistorted in an oblong box: 60 x 40 gives a square of 40, inset by 10 on
    // the left and right.
    const double side = std::min(box.width(), box.height());
    const QRectF square(box.center().x() - side / 2, box.center().y() - side / 2, side, side);
    if (icon == QLatin1String("iSegue") || icon == QLatin1String("iSegSet")) {
        painter.drawPolygon(triangle(half(square, false), true));
        painter.drawPolygon(triangle(half(square, true), true));
    } else if (icon == QLatin1String("iStopPlaylist")) {
        // The uneven insets leave 80 % of the width and move the triangle 5 % of the side to the
        // right.
        painter.drawPolygon(triangle(square.adjusted(side * 0.15, 0, -side * 0.05, 0), true));
    } else if (icon == QLatin1String("iStop")) {
        painter.drawRect(square.adjusted(side * 0.15, side * 0.15, -side * 0.15, -side * 0.15));
    } else if (icon == QLatin1String("iRewind")) {
        painter.drawPolygon(triangle(half(square, false), false));
        painter.drawPolygon(triangle(half(square, true), false));
    } else if (icon == QLatin1String("iFastForward") || icon == QLatin1String("iAddAll")) {
        painter.drawPolygon(triangle(half(square, false), true));
        painter.drawPolygon(triangle(half(square, true), true));
    } else if (icon == QLatin1String("iPlayEnd")) {
        // The triangle takes the left 70 % and the bar the right 20 %, leaving a gap of 10 %.
        painter.drawPolygon(triangle(square.adjusted(0, 0, -side * 0.3, 0), true));
        painter.drawRect(
            QRectF(square.right() - side * 0.2, square.top(), side * 0.2, square.height()));
    } else if (icon == QLatin1String("iAddNext")) {
        painter.drawPolygon(triangle(square.adjusted(side * 0.2, 0, -side * 0.2, 0), true));
    } else {
        // Nothing has been painted at this point, so the caller can still draw something else.
        return false;
    }
    return true;
}

}  // namespace ZuButtonGlyph
