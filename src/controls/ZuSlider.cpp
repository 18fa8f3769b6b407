/*
 * Offers each wheel turn to the owner's mouseWheel callback first; without a callback, or when it
 * declines or fails, QSlider handles the event itself.
 */
#include "controls/ZuSlider.h"

#include <QWheelEvent>

#include "core/CatchAll.h"

ZuSlider::ZuSlider(QWidget* parent) : QSlider(Qt::Horizontal, parent) {}

void ZuSlider::wheelEvent(QWheelEvent* event) {
    const bool taken = catchAll(
        "ZuSlider.MouseWheel",
        [&] {
            // Leaving before take() means no part notches add up while no callback is set.
            if (!mouseWheel) return false;
            const QPoint notches = notches_.take(*event);
            return mouseWheel(notches.x(), notches.y(), event->inverted());
        },
        false);
    if (taken) {
        event->accept();
        return;
    }
    QSlider::wheelEvent(event);
}
