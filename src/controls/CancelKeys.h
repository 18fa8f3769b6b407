#pragma once
// The keys that cancel a dialog or a wait: Escape, and the period held with Control, which
// cancels as Escape does (a period alone is typed).
#include <QKeyEvent>

namespace cancelkeys {

inline bool isControlPeriod(const QKeyEvent& event) {
    return event.key() == Qt::Key_Period && (event.modifiers() & Qt::ControlModifier);
}

inline bool cancels(const QKeyEvent& event) {
    return event.key() == Qt::Key_Escape || isControlPeriod(event);
}

}  // namespace cancelkeys
