#pragma once
// Whether a control stands where it is drawn: neither it nor a panel it rides in is being
// moved (the mixer's slide moves the decks and the strips for half a second, longer on a busy
// machine), so that a click at its place lands on it and not on what passes under it.
#include <QWidget>

#include "controls/AnimationKit.h"

namespace probesteps {

// On the main thread.
inline bool inPlace(const QWidget* control) {
    for (auto* w = const_cast<QWidget*>(control); w; w = w->parentWidget())
        if (AnimationKit::runningMove(w)) return false;
    return control != nullptr;
}

}  // namespace probesteps
