#pragma once
// The toolkit's focus window (where it says the keys go, and the window its widgets take as the
// active one, which the menus' commands, the focus of the controls and the program's being in
// front go by) kept to the window the X server sends the keys to. A focus event the toolkit
// does not hear (one it lets go as a window over the main window closes while the window
// manager is slow to hand the keys on, or none sent, as the window manager's hand-over of the
// keys to a window that has them moves nothing) left it with no focus window while the server
// sent the keys to the main window: the keys typed reached the window's control, but its menu
// keys found no window in front and did nothing, and the program took itself for one in the
// background, until the window was clicked. After each change of focus on either side, and as
// a window of the program's hides, a toolkit that holds no focus window while the server sends
// the keys to a shown window of the program's is told of it, as the server's focus event would
// have told it.
// Installed once for the run by the application object; main thread only.

namespace focuswindow {

void install();

}  // namespace focuswindow
