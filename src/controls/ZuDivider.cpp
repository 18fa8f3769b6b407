#include "controls/ZuDivider.h"

#include <QPainter>

#include "core/CatchAll.h"

ZuDivider::ZuDivider(QWidget* parent) : QWidget(parent) {}

void ZuDivider::paintEvent(QPaintEvent*) {
    catchAll("ZuDivider.Paint", [this] {
        QPainter painter(this);
        painter.fillRect(rect(), palette().color(QPalette::Window).darker(130));
        painter.setPen(palette().color(QPalette::Mid));
        painter.drawLine(0, height() - 1, width(), height() - 1);
    });
}
