#pragma once
// Control-period presses a window's cancel, as Command-period does on a Mac keyboard: every
// dialog takes it as it takes Escape (its Cancel button, the escape button of a question, or
// its own rejection), whichever of its controls has the focus. The window has the key before
// its controls, which would take the period as typing; a window that handles the key itself
// (its filters, its own handler) keeps it, and the file windows, the toolkit's own, are
// cancelled. In an open pop-up (a menu, a pop-up menu's list) it closes the pop-up as Escape
// does; the main window's keys stay its own. Installed once for the run by the application
// object; main thread only.
namespace windowcancelkey {

void install();

}  // namespace windowcancelkey
