// The icon helpers: where an icon goes for each alignment, the radial gradient's ellipses,
// the shape fill and the embossed look, painted into pictures.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "controls/ZuButtonDrawing.h"
#include "controls/ZuIcons.h"

using namespace ZuButtonMod;

namespace {

// Inputs and expected result of one placeIcon() call. In left and top, -1 leaves the position to
// the alignment, while 0 is a real offset. The drawn size is the rectangle's size cut to whole
// pixels, so 84.684 becomes 84.
struct PlacementCase {
    const char* name;
    double surfaceW, surfaceH, boxW, boxH;
    const char* alignment;
    int captionLine, left, top;
    QRectF rect;
    std::int64_t drawnW, drawnH;
};

// A black disc in the middle of a white 20 x 20 shape picture.
QImage discShape() {
    QImage shape(20, 20, QImage::Format_RGB32);
    shape.fill(Qt::white);
    QPainter painter(&shape);
    // Without an outline the fill covers exactly the pixels 5 to 14 in both directions; the edge
    // checks in the embossing test rely on that.
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawRect(5, 5, 10, 10);
    return shape;
}

}  // namespace

TEST(IconPlacement, FitsTheIconByAlignment) {
    // In the first case 64 - 21.658 leaves a height of 42.342, and the 20 x 10 box makes the width
    // twice that, 84.684. Centring gives (64 - 84.684) / 2 = -10.342, so the icon may overhang the
    // surface. On the 100 x 20 surface, "left" takes 90 % of 20, which is 18, and starts at 100 -
    // 18 = 82.
    const PlacementCase cases[] = {
        // The caption line of 13 reserves 13 + 8.658 below a box of 42.342.
        {"center keeps the aspect", 64, 64, 20, 10, "center", 13, -1, -1,
         QRectF(-10.342, 0, 84.684, 42.342), 84, 42},
        {"none on a wide surface", 100, 20, 10, 10, "none", 0, -1, -1, QRectF(40, 0, 20, 20), 20,
         20},
        {"none on a tall surface", 20, 100, 10, 10, "", 0, -1, -1, QRectF(0, 40, 20, 20), 20, 20},
        {"right: 90 % at the left edge", 100, 20, 10, 10, "right", 0, -1, -1, QRectF(1, 1, 18, 18),
         18, 18},
        {"left: 90 % at the right edge", 100, 20, 10, 10, "left", 0, -1, -1, QRectF(82, 1, 18, 18),
         18, 18},
        {"leftFlip places as left", 100, 20, 10, 10, "leftFlip", 0, -1, -1, QRectF(82, 1, 18, 18),
         18, 18},
        {"offsets 0 put it top left", 100, 20, 10, 10, "left", 0, 0, 0, QRectF(0, 0, 18, 18), 18,
         18},
        {"an empty surface draws nothing", 0, 20, 10, 10, "none", 0, -1, -1, QRectF(0, 10, 0, 0), 0,
         0},
    };
    for (const PlacementCase& c : cases) {
        SCOPED_TRACE(c.name);
        const IconPlacement placed =
            placeIcon(c.surfaceW, c.surfaceH, c.boxW, c.boxH, QString::fromLatin1(c.alignment),
                      c.captionLine, c.left, c.top);
        EXPECT_NEAR(placed.rect.left(), c.rect.left(), 1e-9);
        EXPECT_NEAR(placed.rect.top(), c.rect.top(), 1e-9);
        EXPECT_NEAR(placed.rect.width(), c.rect.width(), 1e-9);
        EXPECT_NEAR(placed.rect.height(), c.rect.height(), 1e-9);
        EXPECT_EQ(placed.width, c.drawnW);
        EXPECT_EQ(placed.height, c.drawnH);
        // Guards the empty surface, where a ratio taken from a size of 0 could turn into infinity
        // or NaN.
        EXPECT_TRUE(std::isfinite(placed.rect.width()));
    }
}

TEST(IconPlacement, DrawPDFPaintsTheIconAndRecordsItsSize) {
    const QByteArray icon = ZuIcons::iconData(QStringLiteral("iRowsDisplayed2"));
    ASSERT_FALSE(icon.isEmpty());
    QImage surface(40, 20, QImage::Format_RGB32);
    surface.fill(Qt::white);
    {
        // The inner scope ends the painter before the pixels are read.
        QPainter painter(&surface);
        DrawPDF(painter, icon, QStringLiteral("none"));
    }
    // DrawPDF leaves the size in these shared variables. On the 40 x 20 surface the icon is a 20 x
    // 20 square starting at x 10, so x 2 below is still background.
    EXPECT_EQ(drawPDFwidth, 20);
    EXPECT_EQ(drawPDFheight, 20);
    EXPECT_EQ(surface.pixel(20, 4) & 0xFFFFFF, 0x000000u);  // a bar of the icon
    EXPECT_EQ(surface.pixel(2, 10) & 0xFFFFFF, 0xFFFFFFu);  // left of the centred box

    // Half turned: an icon dark in its top half is dark in the bottom half.
    const QByteArray topHalf(
        "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 20 20'>"
        "<rect x='0' y='0' width='20' height='10' fill='#000'/></svg>");
    QImage turned(20, 20, QImage::Format_RGB32);
    turned.fill(Qt::white);
    {
        QPainter painter(&turned);
        DrawPDF(painter, topHalf, QStringLiteral("rightFlip"));
    }
    EXPECT_EQ(turned.pixel(10, 15) & 0xFFFFFF, 0x000000u);
    EXPECT_EQ(turned.pixel(10, 4) & 0xFFFFFF, 0xFFFFFFu);
}

TEST(IconPlacement, UnreadableIconDataDrawsNothing) {
    // A marker value: a readable icon would record 20 on this surface, so finding 7 afterwards
    // shows that no size was recorded.
    drawPDFwidth = 7;
    QImage surface(20, 20, QImage::Format_RGB32);
    surface.fill(Qt::white);
    QPainter painter(&surface);
    DrawPDF(painter, QByteArray("not an icon"), QStringLiteral("none"));
    EXPECT_EQ(drawPDFwidth, 7);
}

// There are 25 steps plus the starting ellipse. The bounds shrink from the whole area to an empty
// rectangle at the centre (50, 25). Entry 12 is 12/25 of the way from black to white: 255 x 12 /
// 25 = 122.4, cut to 122.
TEST(RadialGradient, DrawsTwentySixEllipsesFromEdgeToCentre) {
    const auto ellipses = gradientEllipses(100, 50, {{0.0, 0x000000}, {1.0, 0xFFFFFF}});
    ASSERT_EQ(ellipses.size(), 26u);
    EXPECT_EQ(ellipses.front().bounds, QRect(0, 0, 100, 50));
    EXPECT_EQ(ellipses.front().colour, 0x000000u);
    EXPECT_EQ(ellipses.back().bounds, QRect(50, 25, 0, 0));
    EXPECT_EQ(ellipses.back().colour, 0xFFFFFFu);
    EXPECT_EQ(ellipses[12].colour, 0x7A7A7Au);  // 122
    // A zero-length segment is drawn once, in its first colour, never divided by zero.
    const auto same = gradientEllipses(10, 10, {{0.5, 0x102030}, {0.5, 0xFFFFFF}});
    ASSERT_EQ(same.size(), 1u);
    EXPECT_EQ(same.front().colour, 0x102030u);
}

TEST(ShapeFill, IsTheColourInsideTheShapeAndTransparentOutside) {
    // The shape picture has no alpha channel; its darkness says where the colour goes.
    const QImage filled = Fill(discShape(), 0x3366CC);
    EXPECT_EQ(qAlpha(filled.pixel(10, 10)), 255);
    EXPECT_EQ(filled.pixel(10, 10) & 0xFFFFFF, 0x3366CCu);
    EXPECT_EQ(qAlpha(filled.pixel(1, 1)), 0);
}

// The last argument works in reverse: black gives a fully opaque face and white gives none,
// leaving only the shadow and highlight along the edges.
TEST(Embossing, FaceGreySetsTheFaceOpacity) {
    auto emboss = [](std::uint32_t faceGrey) {
        QImage surface(20, 20, QImage::Format_ARGB32_Premultiplied);
        surface.fill(Qt::transparent);
        QPainter painter(&surface);
        DrawEmbossed(painter, discShape(), 0x204080, 0x204080, faceGrey);
        // The painter has to let go of the picture before it is returned, because an image must
        // not be moved or destroyed while it is being painted on.
        painter.end();
        return surface;
    };
    const QImage opaqueFace = emboss(0x000000);
    EXPECT_EQ(qAlpha(opaqueFace.pixel(10, 10)), 255);
    EXPECT_EQ(opaqueFace.pixel(10, 10) & 0xFFFFFF, 0x204080u);
    EXPECT_EQ(qAlpha(opaqueFace.pixel(1, 1)), 0);

    const QImage noFace = emboss(0xFFFFFF);
    EXPECT_EQ(qAlpha(noFace.pixel(10, 10)), 0);
    // Row 5 is the first row of the shape, and row 15 the first one beneath it.
    EXPECT_GT(qAlpha(noFace.pixel(10, 5)), 150);  // the shadow on the top edge
    EXPECT_GT(qAlpha(noFace.pixel(10, 15)), 30);  // the highlight below the bottom edge
}
