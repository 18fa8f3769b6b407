#include "controls/ZuBevelHeader.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include "controls/SkinColor.h"
#include "controls/ZuButtonColours.h"
#include "core/CatchAll.h"

ZuBevelHeader::ZuBevelHeader(QWidget* parent) : QWidget(parent) { setFocusPolicy(Qt::NoFocus); }

void ZuBevelHeader::setCaptionWidthOffset(int offset) {
    captionWidthOffset_ = offset;
    update();
}

QFont ZuBevelHeader::captionFont(int size) const {
    QFont font = fontName.compare(QLatin1String("System"), Qt::CaseInsensitive) == 0
                     ? QFontDatabase::systemFont(QFontDatabase::GeneralFont)
                     : QFont(fontName);
    font.setPixelSize(std::max(size, 1));
    return font;
}

int ZuBevelHeader::fittedFontSize() const {
    const int room = width() - 2 * height();
    int size = fontSize;
    while (size > fontSize - 3 &&
           QFontMetrics(captionFont(size)).horizontalAdvance(caption) >= room)
        --size;
    return size;
}

bool ZuBevelHeader::insideCloseButton(int x) const {
    const int h = static_cast<int>(0.7 * height());
    const int left = 11 - h / 2;
    return x >= left && x <= left + h;
}

void ZuBevelHeader::paintEvent(QPaintEvent*) {
    catchAll("ZuBevelHeader.Paint", [this] {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QColor bar = SkinColor::toQColor(SkinColor::ListBarColor()),
                     low = QColor::fromRgb(ZuButtonMod::themeBarColourLow());
        QLinearGradient shade(0, 0, 0, height());
        shade.setColorAt(0, flip ? low : bar);
        shade.setColorAt(1, flip ? bar : low);
        const double r = std::min(6.0, height() / 2.0);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()).adjusted(0, flip ? -r : 0, 0, flip ? 0 : r), r, r);
        painter.setClipRect(rect());
        painter.fillPath(shape, shade);
        const QColor text = QColor::fromRgb(ZuButtonMod::themeForeColour());
        if (closeButton) {
            const int h = static_cast<int>(0.7 * height());
            const QRectF circle(11 - h / 2, (height() - h) / 2.0, h, h);
            painter.setPen(QPen(text, 1.2));
            painter.setBrush(Qt::NoBrush);
            painter.drawEllipse(circle.adjusted(1, 1, -1, -1));
            const QRectF cross = circle.adjusted(h * 0.32, h * 0.32, -h * 0.32, -h * 0.32);
            painter.drawLine(cross.topLeft(), cross.bottomRight());
            painter.drawLine(cross.topRight(), cross.bottomLeft());
        }
        painter.setFont(captionFont(fittedFontSize()));
        painter.setPen(text);
        const int span = captionWidthOffset_ > 0 ? width() + 16 - captionWidthOffset_ : width();
        painter.drawText(QRect(0, 0, std::max(span, 0), height()),
                         Qt::AlignCenter | Qt::TextSingleLine, caption);
    });
}

void ZuBevelHeader::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    catchAll("ZuBevelHeader.MouseDown", [&] {
        trackingClose_ = false;
        if (onMouseDown && onMouseDown(at.x(), at.y())) return;
        trackingClose_ = closeButton && insideCloseButton(at.x());
    });
}

void ZuBevelHeader::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    catchAll("ZuBevelHeader.MouseUp", [&] {
        const bool act = trackingClose_ && closeButton && rect().contains(at);
        trackingClose_ = false;
        if (act) emit Action();
    });
}
