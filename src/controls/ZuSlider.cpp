#include "controls/ZuSlider.h"

#include <QWheelEvent>

#include "core/CatchAll.h"

ZuSlider::ZuSlider(QWidget* parent) : QSlider(Qt::Horizontal, parent) {}

void ZuSlider::wheelEvent(QWheelEvent* event) {
    const QPoint angle = event->angleDelta();
    const bool taken = catchAll(
        "ZuSlider.MouseWheel",
        [&] {
            return mouseWheel && mouseWheel(angle.x() / 120, angle.y() / 120, event->inverted());
        },
        false);
    if (taken) {
        event->accept();
        return;
    }
    QSlider::wheelEvent(event);
}
