#pragma once
// The drawing operations shared by the owner-drawn controls that show the program's vector
// icons: fitting an icon (SVG bytes; its view box plays the page box) into a surface by an
// alignment name, the half-turned icon, the embossed look of the icon buttons (a shadow
// line, a highlight line and a face filled with a radial gradient) and the shape fill that
// builds it. Masks are grey pictures: 0x000000 opaque, 0xFFFFFF transparent. Main thread only.
#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QRectF>
#include <QString>
#include <cstdint>
#include <utility>
#include <vector>

class QPainter;
class QSvgRenderer;

namespace ZuButtonMod {

// Size of the icon last drawn by DrawPDF, in surface pixels.
inline std::int64_t drawPDFwidth = 0;
inline std::int64_t drawPDFheight = 0;

// Where DrawPDF puts an icon whose box is boxWidth x boxHeight into a surfaceWidth x
// surfaceHeight surface: `rect` in the surface's top-down coordinates and the drawn size
// (truncated). captionLine is the height of one caption line (used by "center" only);
// offsets of -1 keep the alignment's placement.
struct IconPlacement {
    QRectF rect;
    std::int64_t width = 0;
    std::int64_t height = 0;
};
IconPlacement placeIcon(double surfaceWidth, double surfaceHeight, double boxWidth,
                        double boxHeight, const QString& alignment, int captionLine, int leftOffset,
                        int topOffset);

// Draws `icon` into the painter's surface by `alignment` ("center", "right", "rightFlip",
// "left", "leftFlip", anything else centred) and updates drawPDFwidth/drawPDFheight. Icon
// data that is not a readable SVG draws nothing and leaves the shared sizes alone.
void DrawPDF(QPainter& surface, const QByteArray& icon, const QString& alignment,
             int leftOffset = -1, int topOffset = -1);
// Draws the icon scaled to fit the surface, turned by half a turn about its centre.
void RotatePDF180(QPainter& surface, QSvgRenderer* document);

// One stop of a radial gradient: position 0 the outer edge, 1 the centre; colour 0xRRGGBB.
using GradientStop = std::pair<double, std::uint32_t>;
struct GradientEllipse {
    QRect bounds;
    std::uint32_t colour = 0;
};
// The ellipses DrawRadialGradient fills, outermost first (25 ellipses per unit of position).
std::vector<GradientEllipse> gradientEllipses(int width, int height,
                                              const std::vector<GradientStop>& stops);
// Fills the whole surface with the first stop's colour, then the ellipses of the stops.
void DrawRadialGradient(QPainter& surface, int width, int height,
                        const std::vector<GradientStop>& stops);

// A picture of the shape's size in `colour`, visible where the shape is dark.
QImage Fill(const QImage& shape, std::uint32_t colour);
// The embossed shape (edge colour outside, centre colour at 35 % of the height, the face's
// opacity set by the grey of faceMaskGrey) scaled over the whole surface.
void DrawEmbossed(QPainter& surface, const QImage& shape, std::uint32_t edgeColour,
                  std::uint32_t centreColour, std::uint32_t faceMaskGrey);

}  // namespace ZuButtonMod
