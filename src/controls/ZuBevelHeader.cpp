/*
 * Draws a caption bar and works out from the mouse whether its close button was clicked. Hover and
 * press live in mouseover_ and mousedown_: the mouse handlers change them and ask for a repaint,
 * and the paint code just reads them. A press on the button sets mousedown_, a drag works it out
 * again from the pointer's place, and the release raises Action if it is still set. The drawn
 * circle and both hit tests take their size from buttonDiameter(), so they grow together with the
 * bar's height.
 */
#include "controls/ZuBevelHeader.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "controls/InterfaceFont.h"
#include "controls/SkinColor.h"
#include "core/CatchAll.h"

namespace {

// In pixels from the left edge. The cross in paintCaptionAndButton is placed with literal numbers
// around 11, so a change here has to be made there too.
constexpr double kButtonCentre = 11;
const QString kGlyph = QStringLiteral(" \u2335");

QColor colour(SkinColor::Color c) { return SkinColor::toQColor(c); }

// The list font colour a little less saturated and lighter, half transparent.
QColor shadowColour() {
    const SkinColor::Color font = SkinColor::ListFontColor();
    return colour(SkinColor::hsv(SkinColor::hueOf(font), SkinColor::saturationOf(font) - 0.01,
                                 SkinColor::valueOf(font) + 0.02, 128));
}

}  // namespace

ZuBevelHeader::ZuBevelHeader(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
    // Moves must arrive with no button held: after a click, mouseMoveEvent turns the hover back on
    // from them.
    setMouseTracking(true);
    setAttribute(Qt::WA_Hover);
}

void ZuBevelHeader::setCaptionWidthOffset(int offset) {
    captionWidthOffset_ = offset;
    update();
}

QFont ZuBevelHeader::captionFont(int size) const {
    return interfacefont::font(fontName, std::max(size, 1), true);
}

// Stepped down from the caption's size in pixels: a font size of 0 is the system's size.
int ZuBevelHeader::fittedFontSize() const {
    // Tries three sizes and returns the fourth unmeasured: from 13 it tests 13, 12 and 11, then
    // settles for 10 even if the caption is still too wide. The room leaves one bar height free at
    // each side.
    const int start = interfacefont::pixelSize(fontName, fontSize);
    const int room = width() - 2 * height();
    for (int size = start; size > start - 3; --size)
        if (QFontMetrics(captionFont(size)).horizontalAdvance(caption) < room) return size;
    return std::max(start - 3, 1);
}

double ZuBevelHeader::buttonDiameter() const { return std::floor(0.7 * height()); }

bool ZuBevelHeader::insideCloseButton(int x) const {
    // At a height of 24 the diameter is floor(16.8) = 16, so a press counts from x = 3 to 19. The
    // height is not looked at.
    const double half = buttonDiameter() / 2;
    return x >= kButtonCentre - half && x <= kButtonCentre + half;
}

bool ZuBevelHeader::insideCloseButtonDragging(int x, int y) const {
    const double half = buttonDiameter() / 2;
    return y >= 0 && y <= height() && x > kButtonCentre - half && x < kButtonCentre + half;
}

int ZuBevelHeader::captionLeft() const {
    // Measured without the hover glyph, so the caption does not jump sideways when the glyph
    // appears. With a width of 300, an offset of 100 and a caption 60 wide, G is 216 and the left
    // edge 108 - 30 = 78.
    const int D = QFontMetrics(captionFont(fittedFontSize())).horizontalAdvance(caption);
    const int G = captionWidthOffset_ > 0 ? width() + 16 - captionWidthOffset_ : width();
    return static_cast<int>(std::trunc(G / 2.0 - D / 2.0));
}

QString ZuBevelHeader::shownCaption() const {
    const bool glyph = !flip && !closeButton && mouseover_ && !caption.isEmpty();
    return glyph ? caption + kGlyph : caption;
}

void ZuBevelHeader::paintBar(QPainter& painter) {
    // Built at twice the size: the gradient one line per pixel row, lighter at the top,
    // inside a shape with the top (flipped: bottom) corners rounded.
    const int pw = std::max(2 * width(), 1), ph = std::max(2 * height(), 1);
    QImage bar(pw, ph, QImage::Format_ARGB32_Premultiplied);
    bar.fill(Qt::transparent);
    {
        // This painter must end before the picture is drawn onto the widget, hence the inner
        // block.
        QPainter p(&bar);
        p.setRenderHint(QPainter::Antialiasing);
        const double d = std::floor(13.0 * ph / 24);
        QPainterPath shape;
        // The shape is twice as tall as the picture, so the rounded corners at its far end fall
        // outside and that edge stays square.
        shape.addRoundedRect(QRectF(0, flip ? -ph : 0, pw, 2.0 * ph), d / 2, d / 2);
        p.setClipPath(shape);
        const SkinColor::Color c0 = SkinColor::ListFontColor();
        // The step shrinks as the bar grows, so the whole gradient covers about the same range at
        // any height: at ph = 48 it is 0.005 a line, or roughly 0.24 of saturation and 0.48 of
        // value in total.
        const double o = 0.01 * 24 / ph;
        const bool dark = SkinColor::valueOf(c0) < 0.5;
        double h = SkinColor::hueOf(c0), s = SkinColor::saturationOf(c0),
               v = SkinColor::valueOf(c0);
        for (int line = 0; line <= ph; ++line) {
            s -= o;
            v += dark ? 2 * o : -2 * o;
            // A dark colour is lightened from the bottom row up, a light one darkened from the top
            // row down; both ways the top ends up lighter. The one line at y = ph lies outside the
            // picture.
            const int y = dark ? ph - line : line;
            p.fillRect(QRect(0, y, pw, 1),
                       colour(SkinColor::hsv(h, std::max(s, 0.0), std::clamp(v, 0.0, 1.0))));
        }
    }
    painter.drawImage(QRectF(rect()), bar);
}

void ZuBevelHeader::paintCaptionAndButton(QPainter& painter) {
    const double H = height(), s = buttonDiameter(), left = kButtonCentre - s / 2;
    const bool hover = closeButton && mouseover_, pressed = mousedown_;
    const QColor bar = colour(SkinColor::ListBarColor()), font = colour(SkinColor::ListFontColor());
    const QColor shadow = shadowColour();
    painter.setFont(captionFont(fittedFontSize()));
    const QFontMetrics metrics(painter.font());
    const int T = metrics.boundingRect(QRect(0, 0, 1000, 1000), Qt::TextWordWrap, caption).height();
    const int baseline = static_cast<int>(std::trunc(H / 2 + T / 3.0));
    const int x = captionLeft();
    const QString text = shownCaption();
    const auto circle = [&](double top, const QColor& c) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(c);
        painter.drawEllipse(QRectF(left, top, s, s));
    };
    // The order gives the relief: a circle one pixel higher, the text's shadow, a circle one pixel
    // lower, the text, and last the button's face with its cross, which covers any caption beneath
    // it.
    if (hover) circle(0.2 * H - 1, pressed ? font : colour(SkinColor::ListBackColor()));
    painter.setPen(shadow);
    painter.drawText(x, baseline + 1, text);
    if (hover) circle(0.2 * H + 1, pressed ? bar : shadow);
    painter.setPen(bar);
    painter.drawText(x, baseline, text);
    if (hover) {
        circle(0.2 * H, pressed ? font : bar);
        painter.setPen(QPen(pressed ? bar : font, 2));
        const int t = static_cast<int>(s / 3), m = static_cast<int>(s / 2);
        const int y1 = static_cast<int>(0.4 * H) - 2, y2 = static_cast<int>(0.3 * H) + m;
        painter.drawLine(11 - t, y1, t + 9, y2);
        painter.drawLine(t + 9, y1, 11 - t, y2);
    }
}

void ZuBevelHeader::paintEvent(QPaintEvent*) {
    // A failure names the header it happened in.
    const QByteArray method = "ZuBevelHeader.Paint (" + objectName().toUtf8() + ')';
    catchAll(method.constData(), [this] {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        paintBar(painter);
        paintCaptionAndButton(painter);
    });
}

void ZuBevelHeader::enterEvent(QEnterEvent*) {
    mouseover_ = true;
    update();
}

void ZuBevelHeader::leaveEvent(QEvent*) {
    mouseover_ = false;
    // The press is dropped too, so a release after this raises no Action unless a drag has set
    // mousedown_ again.
    mousedown_ = false;
    update();
}

void ZuBevelHeader::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    catchAll("ZuBevelHeader.MouseDown", [&] {
        pressedAt_ = at;
        if (onMouseDown && onMouseDown(at.x(), at.y())) return;
        // Right after a click the bar counts as left until the pointer moves over it again.
        if (!mouseover_) return;
        if (insideCloseButton(at.x())) {
            mousedown_ = true;
            update();
        }
    });
}

void ZuBevelHeader::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    catchAll("ZuBevelHeader.MouseMove", [&] {
        if (!(event->buttons() & Qt::LeftButton)) {
            if (!mouseover_) {
                mouseover_ = true;
                update();
            }
            return;
        }
        // A move reported at the press point is no drag. At a height of 24 a press at x = 3 is
        // inside, but the drag test excludes that bound and would cancel it at once.
        if (at == pressedAt_) return;
        mousedown_ = insideCloseButtonDragging(at.x(), at.y());
        update();
    });
}

void ZuBevelHeader::mouseReleaseEvent(QMouseEvent*) {
    catchAll("ZuBevelHeader.MouseUp", [&] {
        pressedAt_ = QPoint(-1, -1);
        if (!mousedown_) return;
        mousedown_ = false;
        update();
        if (closeButton) emit Action();
        // Hides the button after the click until the pointer moves again. This runs after Action,
        // so the header must still exist when its handlers return.
        mouseover_ = false;
        update();
    });
}
