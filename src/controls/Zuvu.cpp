#include "controls/Zuvu.h"

#include <QPainter>
#include <algorithm>

#include "controls/StandInLook.h"
#include "core/CatchAll.h"

Zuvu::Zuvu(QWidget* parent) : QWidget(parent) {}

void Zuvu::setLevel(double left, double right) {
    left_ = std::clamp(left, 0.0, 1.0);
    right_ = std::clamp(right, 0.0, 1.0);
    update();
}

void Zuvu::paintEvent(QPaintEvent*) {
    catchAll("Zuvu.Paint", [this] {
        QPainter painter(this);
        StandInLook::frame(painter, *this);
        const int bar = std::max(1, (width() - 6) / 2);
        const int room = height() - 4;
        const QColor lit(80, 200, 120);
        painter.fillRect(2, 2 + int(room * (1 - left_)), bar, int(room * left_), lit);
        painter.fillRect(4 + bar, 2 + int(room * (1 - right_)), bar, int(room * right_), lit);
    });
}
