#include "controls/ZuButton.h"

#include <QMouseEvent>
#include <QPainter>

#include "controls/StandInLook.h"
#include "controls/ZuButtonGlyph.h"
#include "core/CatchAll.h"

namespace ZuButtonMod {

ZuButton::ZuButton(QWidget* parent) : QWidget(parent) { setFocusPolicy(Qt::NoFocus); }

void ZuButton::setCaption(const QString& caption) {
    caption_ = caption;
    update();
}

void ZuButton::setValue(bool on) {
    value_ = on;
    update();
}

void ZuButton::paintEvent(QPaintEvent*) {
    catchAll("ZuButton.Paint", [this] {
        QPainter painter(this);
        if (value_) painter.fillRect(rect(), palette().color(QPalette::Highlight).darker(250));
        StandInLook::frame(painter, *this);
        QFont font = painter.font();
        font.setBold(Bold);
        if (Font.compare(QStringLiteral("SmallSystem"), Qt::CaseInsensitive) == 0)
            font.setPointSizeF(font.pointSizeF() * 0.85);
        if (FontSize > 0) font.setPointSize(FontSize);
        painter.setFont(font);
        // Tall buttons (the transport row) carry their caption under the icon, the others
        // beside it on the column's outer side.
        const bool tall = height() >= 40 && width() < 80;
        QRectF iconBox =
            tall ? QRectF(0, 4, width(), height() * 0.5)
                 : QRectF(captionOnLeft ? width() - height() : 0, 0, height(), height());
        if (!drawCaption || caption_.isEmpty()) iconBox = QRectF(rect());
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(palette().color(isEnabled() ? QPalette::WindowText : QPalette::Mid));
        ZuButtonGlyph::draw(painter,
                            iconBox.adjusted(iconBox.width() * 0.3, iconBox.height() * 0.3,
                                             -iconBox.width() * 0.3, -iconBox.height() * 0.3),
                            pdf);
        painter.restore();
        if (drawCaption) {
            const int align =
                tall ? Qt::AlignHCenter | Qt::AlignBottom
                     : (captionOnLeft ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter;
            const QString shown =
                painter.fontMetrics().elidedText(caption_, Qt::ElideRight, width() - 8);
            StandInLook::text(painter, *this, shown, align | Qt::TextSingleLine);
        }
    });
}

void ZuButton::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    catchAll("ZuButton.MouseDown", [&] { emit MouseDown(at.x(), at.y()); });
}

void ZuButton::mouseMoveEvent(QMouseEvent* event) {
    if (!(event->buttons() & Qt::LeftButton)) return;
    const QPoint at = event->position().toPoint();
    catchAll("ZuButton.MouseDrag", [&] { emit MouseDrag(at.x(), at.y()); });
}

void ZuButton::mouseReleaseEvent(QMouseEvent*) {
    catchAll("ZuButton.MouseUp", [this] { emit MouseUp(); });
}

void ZuButton::enterEvent(QEnterEvent*) {
    catchAll("ZuButton.MouseEnter", [this] { emit MouseEnter(); });
}

void ZuButton::leaveEvent(QEvent*) {
    catchAll("ZuButton.MouseExit", [this] { emit MouseExit(); });
}

}  // namespace ZuButtonMod
