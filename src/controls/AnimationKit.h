#pragma once
// Animated moves and resizes of controls and windows: every move runs for 88.8 % of the
// time asked, on a cubic Bézier curve or linearly, and when it ends the main window lays
// itself out again with its animated layout. A new move of a target that is already moving
// to the same bounds is dropped; one to other bounds replaces the running move (a widget's
// geometry is one property, so two moves of it cannot run side by side). Main thread only.
#include <QEasingCurve>
#include <QRect>

#include "platform/Seam.h"

class QPropertyAnimation;
class QWidget;

namespace AnimationKit {

// What the end of every animated move asks of the main window.
class MoveCompletion {
  public:
    virtual ~MoveCompletion() = default;
    // `form1.resized_draw_animation`: the main window's animated relayout.
    virtual void resized_draw_animation() = 0;
};

// No main window to lay out.
class MoveCompletionDefaults final : public MoveCompletion {
  public:
    void resized_draw_animation() override {}
};

// A timing curve through the control points (x1, y1) and (x2, y2).
QEasingCurve bezier(double x1, double y1, double x2, double y2);

// Moves `target` (a control in its parent's coordinates, or a window on the screen) to
// `destination` over 0.888 x durationSeconds; returns at once. No curve: linear.
void Animate(QWidget* target, const QRect& destination, double durationSeconds,
             const QEasingCurve* curve = nullptr);

// The running move of a target (nullptr when none), for the callers that wait for it.
QPropertyAnimation* runningMove(QWidget* target);

}  // namespace AnimationKit

template <>
struct SeamDefault<AnimationKit::MoveCompletion> {
    using type = AnimationKit::MoveCompletionDefaults;
};
