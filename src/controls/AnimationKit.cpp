#include "controls/AnimationKit.h"

#include <QPointer>
#include <QPropertyAnimation>
#include <QWidget>

#include "core/CatchAll.h"

namespace AnimationKit {

// One move: a geometry animation whose end (not a cancel) runs the main window's relayout.
class MoveTaskZu : public QPropertyAnimation {
  public:
    MoveTaskZu(QWidget* target, const QRect& destination, double durationSeconds)
        : QPropertyAnimation(target, "geometry", target) {
        setObjectName(QStringLiteral("AnimationKit.MoveTaskZu"));
        setStartValue(target->geometry());
        setEndValue(destination);
        setDuration(static_cast<int>(durationSeconds * 1000));
        connect(this, &QAbstractAnimation::finished, this, [this] {
            // The move handles no failure of its own: a relayout that fails is reported as
            // any unhandled one is, and the program goes on.
            catchAll("App.UnhandledException",
                     [] { Seam<MoveCompletion>::get().resized_draw_animation(); });
            deleteLater();
        });
    }
    void cancel() {
        disconnect(this, &QAbstractAnimation::finished, nullptr, nullptr);
        stop();
        deleteLater();
    }
};

QEasingCurve bezier(double x1, double y1, double x2, double y2) {
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(x1, y1), QPointF(x2, y2), QPointF(1, 1));
    return curve;
}

QPropertyAnimation* runningMove(QWidget* target) {
    if (!target) return nullptr;
    for (MoveTaskZu* task : target->findChildren<MoveTaskZu*>(
             QStringLiteral("AnimationKit.MoveTaskZu"), Qt::FindDirectChildrenOnly))
        if (task->state() == QAbstractAnimation::Running) return task;
    return nullptr;
}

void Animate(QWidget* target, const QRect& destination, double durationSeconds,
             const QEasingCurve* curve) {
    if (!target) return;
    if (auto* running = static_cast<MoveTaskZu*>(runningMove(target))) {
        if (running->endValue().toRect() == destination) return;
        running->cancel();
    }
    const double seconds = durationSeconds > 0 ? 0.888 * durationSeconds : 0;
    auto* task = new MoveTaskZu(target, destination, seconds);
    if (curve) task->setEasingCurve(*curve);
    task->start();
}

}  // namespace AnimationKit
