#include "controls/ZuButton.h"

#include <QMouseEvent>
#include <QPainter>

#include "controls/StandInLook.h"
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
        if (drawCaption) {
            const int align = (captionOnLeft ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter;
            StandInLook::text(painter, *this, caption_, align | Qt::TextSingleLine);
        }
    });
}

void ZuButton::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    emit MouseDown(at.x(), at.y());
}

void ZuButton::mouseMoveEvent(QMouseEvent* event) {
    if (!(event->buttons() & Qt::LeftButton)) return;
    const QPoint at = event->position().toPoint();
    emit MouseDrag(at.x(), at.y());
}

void ZuButton::mouseReleaseEvent(QMouseEvent*) { emit MouseUp(); }
void ZuButton::enterEvent(QEnterEvent*) { emit MouseEnter(); }
void ZuButton::leaveEvent(QEvent*) { emit MouseExit(); }

}  // namespace ZuButtonMod
