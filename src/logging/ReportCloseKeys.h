#pragma once
// The keys that close the report windows as their OK does: Return, Enter, Escape and
// Control-period.
#include <QKeyEvent>

namespace reportkeys {

inline bool closesReport(const QKeyEvent& event) {
    return event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter ||
           event.key() == Qt::Key_Escape ||
           (event.key() == Qt::Key_Period && (event.modifiers() & Qt::ControlModifier));
}

}  // namespace reportkeys
