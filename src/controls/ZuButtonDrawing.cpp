/*
 * Fits SVG icons into a painter's surface and builds the embossed button face out of grey masks.
 * DrawPDF asks placeIcon for the rectangle, publishes the size in the shared drawPDFwidth and
 * drawPDFheight, and renders the icon there or hands it to RotatePDF180. DrawEmbossed makes three
 * pictures of the shape's size (highlight, gradient face, shadow), gives each its opacity through
 * a mask, and stretches them over the surface in that order. Fill is the common step: it turns
 * dark shape pixels into opaque colour.
 */
#include "controls/ZuButtonDrawing.h"

#include <QFontMetrics>
#include <QPaintDevice>
#include <QPainter>
#include <QSvgRenderer>
#include <algorithm>
#include <cmath>

namespace ZuButtonMod {

namespace {

QColor opaque(std::uint32_t rgb) { return QColor::fromRgb(static_cast<QRgb>(rgb | 0xFF000000u)); }

QSize surfaceSize(const QPainter& surface) {
    const QPaintDevice* device = surface.device();
    return device ? QSize(device->width(), device->height()) : QSize();
}

// A mask picture: all 0xFFFFFF (everything transparent).
QImage clearedMask(int width, int height) {
    QImage mask(width, height, QImage::Format_RGB32);
    mask.fill(Qt::white);
    return mask;
}

// A picture in `colour` whose opacity is 255 minus the mask's grey at each pixel.
QImage applyMask(const QImage& colours, const QImage& mask) {
    // The format must be the non-premultiplied one, since the loop writes unscaled colour channels
    // beside the new alpha. The mask must be a 32-bit picture at least as large as `colours`,
    // because its rows are read as QRgb without a bounds check.
    QImage out = colours.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(out.scanLine(y));
        const auto* grey = reinterpret_cast<const QRgb*>(mask.constScanLine(y));
        for (int x = 0; x < out.width(); ++x)
            row[x] = qRgba(qRed(row[x]), qGreen(row[x]), qBlue(row[x]), 255 - qGray(grey[x]));
    }
    return out;
}

QImage solid(int width, int height, std::uint32_t colour) {
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(opaque(colour));
    return picture;
}

// Paints two shape fills into a cleared mask, the second over the first.
QImage maskOf(const QImage& shape, std::uint32_t first, QPoint firstAt, std::uint32_t second,
              QPoint secondAt) {
    // The second fill, white and shifted by one row, erases all but a one-pixel line of the first.
    // For a black block on rows 10 to 19, the shadow's white copy covers rows 11 to 20 and leaves
    // row 10 at 0x3F, an opacity of 192 (75 %); the highlight swaps the offsets and leaves row 20
    // at 0xBF, an opacity of 64 (25 %).
    QImage mask = clearedMask(shape.width(), shape.height());
    QPainter painter(&mask);
    painter.drawImage(firstAt, Fill(shape, first));
    painter.drawImage(secondAt, Fill(shape, second));
    return mask;
}

}  // namespace

IconPlacement placeIcon(double gW, double gH, double boxWidth, double boxHeight,
                        const QString& alignment, int captionLine, int leftOffset, int topOffset) {
    double H = gH;
    // Reserves 1.666 caption lines under the icon: a surface 100 high with a line of 15 leaves
    // 75.01 for the icon.
    if (alignment == QLatin1String("center")) H = gH - (captionLine + captionLine * 0.666);
    double W = gW;
    // Square the box on its smaller side; an empty side leaves nothing to draw.
    if (W <= 0 || H <= 0) {
        W = 0;
        H = 0;
    } else if (W >= H) {
        W = W * (H / W);
    } else {
        H = H * (W / H);
    }
    // Bottom-up rectangle: left, bottom, width, height.
    double left = gW / 2 - W / 2, bottom = gH / 2 - H / 2, width = W, height = H;
    if (alignment == QLatin1String("center")) {
        // Pushes the icon against the top edge, so that the reserved caption space lies below it.
        bottom = gH - H;
    } else if (alignment == QLatin1String("right") || alignment == QLatin1String("rightFlip")) {
        // "right" places the icon at the left end of the surface, 5 % of the square's side in from
        // the edge, and "left" places it against the right edge. Both shrink it to 90 % and keep
        // it vertically centred.
        left = W / 2 * (1 - 0.9);
        bottom = gH / 2 - H / 2 * 0.9;
        width = 0.9 * W;
        height = 0.9 * H;
    } else if (alignment == QLatin1String("left") || alignment == QLatin1String("leftFlip")) {
        left = gW - 0.9 * W;
        bottom = gH / 2 - H / 2 * 0.9;
        width = 0.9 * W;
        height = 0.9 * H;
    }
    IconPlacement placed;
    // These two fields hold the rounded-up icon box only while the aspect ratio is worked out; the
    // drawn size overwrites them further down.
    placed.width = static_cast<std::int64_t>(std::ceil(boxWidth));
    placed.height = static_cast<std::int64_t>(std::ceil(boxHeight));
    // Keep the icon's aspect ratio; an empty icon box keeps the square.
    if (placed.width > 0 && placed.height > 0) {
        if (W >= H) {
            // W and H are equal here up to rounding, so normally the height stays and the width
            // follows. With "center" in a surface 100 wide, a 24 x 48 box at height 75 becomes
            // 37.5 wide with its left at 31.25.
            width = (static_cast<double>(placed.width) / placed.height) * height;
            if (alignment == QLatin1String("center")) left = gW / 2 - width / 2;
        } else {
            height = (static_cast<double>(placed.height) / placed.width) * width;
        }
    }
    placed.width = static_cast<std::int64_t>(width);
    placed.height = static_cast<std::int64_t>(height);
    if (leftOffset >= 0) left = leftOffset;
    // topOffset counts from the top edge, so it is converted to the bottom-up form that the next
    // line turns back.
    if (topOffset >= 0) bottom = gH - topOffset - placed.height;
    placed.rect = QRectF(left, gH - bottom - height, width, height);
    return placed;
}

void DrawPDF(QPainter& surface, const QByteArray& icon, const QString& alignment, int leftOffset,
             int topOffset) {
    QSvgRenderer document(icon);
    if (!document.isValid()) return;
    const QSize size = surfaceSize(surface);
    int captionLine = 0;
    if (alignment == QLatin1String("center"))
        captionLine =
            QFontMetrics(surface.font())
                .boundingRect(QRect(0, 0, 9999, 9999), Qt::TextWordWrap, QStringLiteral("Ggj"))
                .height();
    const QRectF box = document.viewBoxF();
    const IconPlacement placed = placeIcon(size.width(), size.height(), box.width(), box.height(),
                                           alignment, captionLine, leftOffset, topOffset);
    drawPDFwidth = placed.width;
    drawPDFheight = placed.height;
    // RotatePDF180 makes its own fit to the whole surface; the offsets and the placed rectangle
    // don't reach it. "leftFlip" is rendered upright like "left".
    if (alignment == QLatin1String("rightFlip")) {
        RotatePDF180(surface, &document);
        return;
    }
    document.render(&surface, placed.rect);
}

void RotatePDF180(QPainter& surface, QSvgRenderer* document) {
    if (!document || !document->isValid()) return;
    const QSize size = surfaceSize(surface);
    const double gW = size.width(), gH = size.height();
    const QRectF box = document->viewBoxF();
    if (box.width() <= 0 || box.height() <= 0) return;
    const double s = std::min(gH / box.height(), gW / box.width());
    surface.save();
    // Moving the centre to the origin and back makes the turn map (x, y) to (gW - x, gH - y). A 50
    // x 25 box in a 100 x 100 surface is drawn at (0, 50) with size 100 x 50 and lands on the top
    // half.
    surface.translate(gW / 2, gH / 2);
    surface.rotate(180);
    surface.translate(-gW / 2, -gH / 2);
    const double w = std::trunc(box.width() * s), h = std::trunc(box.height() * s);
    // Bottom-right before the turn, so the icon ends upside down at the top left.
    document->render(&surface, QRectF(std::trunc(gW - w), gH - h, w, h));
    surface.restore();
}

std::vector<GradientEllipse> gradientEllipses(int width, int height,
                                              const std::vector<GradientStop>& stops) {
    std::vector<GradientEllipse> ellipses;
    // Written as i + 1 < size because size() - 1 would wrap around for an empty list. Fewer than
    // two stops give no ellipses.
    for (size_t i = 0; i + 1 < stops.size(); ++i) {
        const int from = static_cast<int>(stops[i].first * 25);
        const int to = static_cast<int>(stops[i + 1].first * 25);
        const std::uint32_t a = stops[i].second, b = stops[i + 1].second;
        // Both ends are included, so neighbouring segments repeat the ellipse at their common
        // stop, normally in the same colour.
        for (int k = from; k <= to; ++k) {
            // A segment of zero length is drawn once in its first colour.
            const double t = to == from ? 0.0 : double(k - from) / double(to - from);
            auto mix = [t](std::uint32_t x, std::uint32_t y, int shift) {
                const double cx = (x >> shift) & 0xFF, cy = (y >> shift) & 0xFF;
                return static_cast<std::uint32_t>(cx * (1 - t) + cy * t) << shift;
            };
            // The ellipse shrinks evenly towards the middle: at k = 10 in a 100 x 70 gradient it
            // starts at (20, 14) and measures 60 x 42.
            const double g = k / 25.0;
            ellipses.push_back(
                {QRect(static_cast<int>(width / 2.0 * g), static_cast<int>(height / 2.0 * g),
                       static_cast<int>(width * (1 - g)), static_cast<int>(height * (1 - g))),
                 mix(a, b, 16) | mix(a, b, 8) | mix(a, b, 0)});
        }
    }
    return ellipses;
}

void DrawRadialGradient(QPainter& surface, int width, int height,
                        const std::vector<GradientStop>& stops) {
    if (stops.empty()) return;
    const QSize size = surfaceSize(surface);
    // Covers what the ellipses leave free, such as the corners and, for the embossed face, the
    // strip below 70 % of the height.
    surface.fillRect(QRect(QPoint(0, 0), size), opaque(stops.front().second));
    surface.save();
    surface.setPen(Qt::NoPen);
    // The order matters: each smaller ellipse is painted over the larger ones, which would hide it
    // if they came later.
    for (const GradientEllipse& ellipse : gradientEllipses(width, height, stops)) {
        surface.setBrush(opaque(ellipse.colour));
        surface.drawEllipse(ellipse.bounds);
    }
    surface.restore();
}

QImage Fill(const QImage& shape, std::uint32_t colour) {
    const QImage grey = shape.convertToFormat(QImage::Format_RGB32);
    return applyMask(solid(shape.width(), shape.height(), colour), grey);
}

void DrawEmbossed(QPainter& surface, const QImage& shape, std::uint32_t edgeColour,
                  std::uint32_t centreColour, std::uint32_t faceMaskGrey) {
    const int w = shape.width(), h = shape.height();
    if (w <= 0 || h <= 0) return;
    // Shadow: black at 75 % on the shape's top edges.
    const QImage shadow =
        applyMask(solid(w, h, 0x000000), maskOf(shape, 0x3F3F3F, {0, 0}, 0xFFFFFF, {0, 1}));
    // Highlight: white at 25 % on the line below the shape's bottom edges.
    const QImage highlight =
        applyMask(solid(w, h, 0xFFFFFF), maskOf(shape, 0xBFBFBF, {0, 1}, 0xFFFFFF, {0, 0}));
    // Face: the gradient, as opaque as the face grey says.
    QImage faceColours(w, h, QImage::Format_RGB32);
    {
        // The inner block ends the painter before the picture is read by applyMask.
        QPainter face(&faceColours);
        DrawRadialGradient(face, w, static_cast<int>(h * 0.7),
                           {{0.0, edgeColour}, {1.0, centreColour}});
    }
    QImage faceMask = clearedMask(w, h);
    {
        QPainter mask(&faceMask);
        // Where the shape is only partly dark, the fill blends with the white mask, so soft edges
        // of the shape stay soft in the face.
        mask.drawImage(0, 0, Fill(shape, faceMaskGrey));
    }
    const QImage face = applyMask(faceColours, faceMask);
    const QRect whole(QPoint(0, 0), surfaceSize(surface));
    surface.save();
    surface.setRenderHint(QPainter::SmoothPixmapTransform);
    // The shadow goes last because its line lies on the shape's own top edge, where the face would
    // cover it.
    surface.drawImage(whole, highlight);
    surface.drawImage(whole, face);
    surface.drawImage(whole, shadow);
    surface.restore();
}

}  // namespace ZuButtonMod
