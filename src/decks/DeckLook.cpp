/*
 * Draws button faces, outlines and icons with plain painter shapes, so no image files are needed.
 * The functions keep no state of their own, but they leave their pen, brush and, for lettered
 * icons, font set on the caller's painter. A caller that draws on afterwards must set its own, as
 * the knob does with its pen after painting its thumb's face. Face and icon are separate calls,
 * and the face has to come first or it would cover the icon.
 */
#include "decks/DeckLook.h"

#include <QPainterPath>
#include <QPolygonF>

namespace decklook {

namespace {

QPolygonF triangle(const QRectF& r, bool pointsRight) {
    if (pointsRight)
        return QPolygonF({r.topLeft(), QPointF(r.right(), r.center().y()), r.bottomLeft()});
    return QPolygonF({r.topRight(), QPointF(r.left(), r.center().y()), r.bottomRight()});
}

QPolygonF verticalTriangle(const QRectF& r, bool pointsUp) {
    if (pointsUp)
        return QPolygonF({r.bottomLeft(), QPointF(r.center().x(), r.top()), r.bottomRight()});
    return QPolygonF({r.topLeft(), QPointF(r.center().x(), r.bottom()), r.topRight()});
}

// The icon's drawing box: a centred square a little inside the button.
QRectF iconBox(const QRect& r) {
    // Half the shorter side: a 40 by 24 button gets a box of 12. QRect's centre names a whole
    // pixel, so the added 0.5 aims at that pixel's middle.
    const double side = std::min(r.width(), r.height()) * 0.5;
    return QRectF(r.center().x() - side / 2 + 0.5, r.center().y() - side / 2 + 0.5, side, side);
}

}  // namespace

void paintButtonFace(QPainter& p, const QRect& r, bool lit, bool enabled) {
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(kBorder);
    QColor face = lit ? kFaceLit : kFace;
    // Applied after the lit choice, so a disabled button still shows whether it is lit.
    if (!enabled) face = face.darker(130);
    p.setBrush(face);
    // The one pixel border is centred on its path; half a pixel inwards keeps it inside the
    // rectangle and sharp on the straight edges.
    p.drawRoundedRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
}

void paintOutline(QPainter& p, const QRect& r, bool lit) {
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(lit ? kLit : kFace, 1.5));
    p.setBrush(Qt::NoBrush);
    // The 1.5 pixel pen reaches 0.75 to either side of its path, so an inset of 1 keeps the
    // outline within the rectangle.
    p.drawRoundedRect(QRectF(r).adjusted(1, 1, -1, -1), 4, 4);
}

void paintIcon(QPainter& p, const QRect& r, const QString& icon, bool lit) {
    if (icon.isEmpty()) return;
    p.setRenderHint(QPainter::Antialiasing);
    const QColor ink = lit ? kLit : kText;
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    const QRectF b = iconBox(r);
    // The two halves of the box hold the double triangles of rewind and fast forward, one behind
    // the other.
    const QRectF left(b.left(), b.top(), b.width() / 2, b.height());
    const QRectF right(b.center().x(), b.top(), b.width() / 2, b.height());
    if (icon == u"iPlay") {
        p.drawPolygon(triangle(b, true));
    } else if (icon == u"iPause") {
        // Two bars of 35 per cent leave a gap of 30: in a box of 10 they are 3.5 wide and 3 apart.
        p.drawRect(QRectF(b.left(), b.top(), b.width() * 0.35, b.height()));
        p.drawRect(QRectF(b.right() - b.width() * 0.35, b.top(), b.width() * 0.35, b.height()));
    } else if (icon == u"iStop") {
        p.drawRect(b);
    } else if (icon == u"iRewind") {
        p.drawPolygon(triangle(left, false));
        p.drawPolygon(triangle(right, false));
    } else if (icon == u"iFastForward") {
        p.drawPolygon(triangle(left, true));
        p.drawPolygon(triangle(right, true));
    } else if (icon == u"iStepBack") {
        p.drawPolygon(triangle(b, false));
    } else if (icon == u"iStepForward") {
        p.drawPolygon(triangle(b, true));
    } else if (icon == u"iPitchUp" || icon == u"iPitchBump") {
        p.drawPolygon(verticalTriangle(b, true));
    } else if (icon == u"iPitchDown" || icon == u"iPitchDip") {
        p.drawPolygon(verticalTriangle(b, false));
    } else if (icon == u"iPitchZero") {
        p.drawEllipse(b);
    } else {
        // Text is drawn with the pen, which was switched off for the filled shapes. An icon
        // without a shape here shows the second and third letters of its name, at half the
        // button's height but no less than 7 pixels.
        p.setPen(ink);
        QFont font = p.font();
        font.setPixelSize(std::max(7, r.height() / 2));
        p.setFont(font);
        p.drawText(r, Qt::AlignCenter, icon.mid(1, 2));
    }
}

}  // namespace decklook
