/*
 * Builds the indicator from two pictures of equal size: one holds grey, the pie and the text at
 * full strength, the other is a mask that carries only opacity. Multiplying the first by the
 * mask's alpha turns the pie into a ring and clears everything else. The text is a single path
 * filled into both pictures, so its ink and its opacity cover the same pixels.
 */
#include "controls/ZuProgressRing.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <numbers>

namespace ZuProgressRing {

// 25 gives 90 degrees and 0.1 gives 0.36; exactly 100 reaches 360 through the product.
double sweepDegrees(double percent) {
    if (percent > 100) return 360;
    if (percent < 0.1) return 0;
    return 3.6 * percent;
}

QString percentText(double percent) {
    // Flooring keeps 99.9 at "99%", so "100%" appears only once 100 is reached.
    return QString::number(static_cast<long long>(std::floor(percent))) + QLatin1Char('%');
}

namespace {

// The percentage as a shape centred on its baseline a little right of and below the middle.
QPainterPath textShape(const QFont& base, QSizeF size, double percent) {
    // About 19 % of the height: 200 gives 37.4, so a 37-pixel font.
    const double s = size.height() - size.height() / 1.23;
    QFont font = base;
    font.setBold(true);
    font.setPixelSize(std::max(1, static_cast<int>(s)));
    QPainterPath shape;
    shape.addText(0, 0, font, percentText(percent));
    const QPointF anchor(size.width() / 2 + s / 10, size.height() / 2 + s / 2.5);
    return shape.translated(anchor.x() - shape.boundingRect().width() / 2, anchor.y());
}

}  // namespace

QImage Draw(QPainter& g, const QRectF& area, double percent, const QColor& ringColour,
            bool showText) {
    // At least one pixel each way, since a QPainter cannot open on an empty image.
    const int w2 = std::max(1, static_cast<int>(2 * area.width()));
    const int h2 = std::max(1, static_cast<int>(2 * area.height()));
    const QSizeF size(w2, h2);
    const QPainterPath text = showText ? textShape(g.font(), size, percent) : QPainterPath();

    // The mask: the ring band about 60 % opaque, the text about 80 %, the rest clear.
    QImage mask(w2, h2, QImage::Format_ARGB32_Premultiplied);
    mask.fill(Qt::transparent);
    {
        QPainter m(&mask);
        m.setRenderHint(QPainter::Antialiasing);
        m.setPen(Qt::NoPen);
        // At a width of 200 the band runs from 2 to 26 pixels in.
        const double d1 = std::trunc(w2 * 0.01), d2 = std::trunc(w2 * 0.13);
        QPainterPath ring;
        ring.addEllipse(QRectF(d1, d1, w2 - 2 * d1, h2 - 2 * d1));
        QPainterPath hole;
        hole.addEllipse(QRectF(d2, d2, w2 - 2 * d2, h2 - 2 * d2));
        m.fillPath(ring.subtracted(hole), QColor(0, 0, 0, 0x99));
        if (showText) m.fillPath(text, QColor(0, 0, 0, 0xCC));
    }

    QImage picture(w2, h2, QImage::Format_ARGB32_Premultiplied);
    picture.fill(QColor(0xDA, 0xDA, 0xDA));
    {
        QPainter p(&picture);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(ringColour);
        // A pie from -1.57 radians (12 o'clock, clockwise from 3 o'clock) sweeping the angle
        // times 3.14 / 180 radians, so a full ring spans 6.28 radians.
        const double sweep = sweepDegrees(percent);
        if (sweep > 0) {
            constexpr double kDegrees = 180 / std::numbers::pi;
            const int start = static_cast<int>(std::lround(1.57 * kDegrees * 16));
            // Qt counts angles in sixteenths of a degree, counter-clockwise, hence the negated
            // span below.
            const int span = static_cast<int>(std::lround(sweep * 3.14 / 180 * kDegrees * 16));
            p.drawPie(QRectF(0, 0, w2, h2), start, -span);
        }
        if (showText) {
            QColor ink = ringColour;
            // Opaque ink leaves the text's opacity to the mask alone.
            ink.setAlpha(255);
            p.fillPath(text, ink);
        }
        // DestinationIn keeps the picture's colours and scales their alpha by the mask's.
        p.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        p.drawImage(0, 0, mask);
    }
    g.save();
    g.setRenderHint(QPainter::SmoothPixmapTransform);
    g.drawImage(area, picture);
    g.restore();
    return picture;
}

}  // namespace ZuProgressRing
