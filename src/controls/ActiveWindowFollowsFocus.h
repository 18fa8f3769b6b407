#pragma once
// The toolkit keeps two records of the window in front: the window system's focus window
// (QGuiApplication::focusWindow) and the widgets' active window (QApplication::activeWindow),
// which the menus' commands, the owner of a dialog opened and the drawing of the window go by.
// A window hidden while it has the keyboard loses the second at once but keeps the first until
// the window system says the keyboard went elsewhere. Shown again before that (closed and
// opened at once, or while the window manager is slow to hand the keyboard on) and given the
// keyboard back, it hears of no change: the toolkit sees the same focus window, and the window
// stands in front with the keys but is no active window to its widgets. From the call on, a
// window shown while it is still the focus window is the active window again, as the toolkit
// makes the focus window's widget active when the focus window changes.
// Installed once for the run by the application object; main thread only.

namespace activewindow {

void install();

}  // namespace activewindow
