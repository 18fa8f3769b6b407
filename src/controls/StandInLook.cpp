/*
 * Draws a rounded frame and an optional text in the widget's palette colours, fainter while it is
 * disabled, and restores the painter's state afterwards.
 */
#include "controls/StandInLook.h"

#include <QPainter>
#include <QPalette>
#include <QWidget>

namespace StandInLook {

void frame(QPainter& painter, const QWidget& widget) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QColor edge = widget.palette().color(QPalette::Mid);
    if (!widget.isEnabled()) edge.setAlpha(90);
    painter.setPen(edge);
    painter.setBrush(Qt::NoBrush);
    // The half-pixel inset centres the one-pixel line on the outermost pixels, so it is neither
    // clipped nor smeared over two rows.
    painter.drawRoundedRect(QRectF(widget.rect()).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
    painter.restore();
}

void text(QPainter& painter, const QWidget& widget, const QString& text, int flags) {
    if (text.isEmpty()) return;
    painter.save();
    QColor ink = widget.palette().color(QPalette::WindowText);
    if (!widget.isEnabled()) ink.setAlpha(110);
    painter.setPen(ink);
    painter.drawText(widget.rect().adjusted(4, 0, -4, 0), flags, text);
    painter.restore();
}

}  // namespace StandInLook
