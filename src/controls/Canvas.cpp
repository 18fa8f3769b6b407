/*
 * Lends its owner a painter that lives only while the Paint signal is emitted, so a handler must
 * draw at once and keep no pointer to it.
 */
#include "controls/Canvas.h"

#include <QMouseEvent>
#include <QPainter>

#include "core/CatchAll.h"

Canvas::Canvas(QWidget* parent) : QWidget(parent) {}

void Canvas::paintEvent(QPaintEvent*) {
    catchAll("Canvas.Paint", [this] {
        QPainter painter(this);
        if (!Backdrop.isNull()) painter.drawPixmap(rect(), Backdrop);
        emit Paint(&painter);
    });
}

void Canvas::mousePressEvent(QMouseEvent* event) {
    catchAll("Canvas.MouseDown", [&] {
        const QPoint at = event->position().toPoint();
        emit MouseDown(at.x(), at.y());
    });
}
