#pragma once
// A question that blocks a window keeps the keys while it is open: a click on the window it
// blocks (which the window manager then makes the active one) gives the keys back to the
// question, as a sheet on a Mac keeps them, so that Return, Escape and Control-period still
// answer it. A question that blocks the whole program does the same for every other window,
// and comes back in front of a window it blocks that shows while it is open. Where the keys go
// once it closes is the concern of OpenerKeys.
// Installed once for the run by the application object; main thread only.

class QWidget;

namespace modalkeys {

void install();

// Whether `modal`, an open question, keeps `window` from its input: every window but its own
// (its questions, its pop-ups) for one that blocks the whole program; the window it was asked
// on and the windows that one stands on for one that blocks only that window.
bool blocks(const QWidget* modal, const QWidget* window);

}  // namespace modalkeys
