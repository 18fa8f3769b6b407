#pragma once
// A question that blocks a window keeps the keys while it is open: a click on the window it
// blocks (which the window manager then makes the active one) gives the keys back to the
// question, as a sheet on a Mac keeps them, so that Return, Escape and Control-period still
// answer it. A question that blocks the whole program does the same for every other window.
// Installed once for the run by the application object; main thread only.
namespace modalkeys {

void install();

}  // namespace modalkeys
