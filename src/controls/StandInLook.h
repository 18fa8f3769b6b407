#pragma once
// The plain look of the controls that are drawn simply for now: a thin rounded frame in the
// palette's mid tone, an optional text inside it, dimmed while the control is disabled.
#include <QString>

class QPainter;
class QWidget;

namespace StandInLook {

void frame(QPainter& painter, const QWidget& widget);
void text(QPainter& painter, const QWidget& widget, const QString& text, int flags);

}  // namespace StandInLook
