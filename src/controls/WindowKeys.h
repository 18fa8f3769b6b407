#pragma once
// A window the operator opens takes the keyboard as it opens, so that its keys (Escape,
// Ctrl+W) act at once. Main thread only.
class QWidget;

namespace windowkeys {

// The window, just shown, is raised and made the active window. A window the window system
// has not mapped yet (its first showing, and every showing of a utility window, which the
// window manager does not focus by itself) is activated again once it is on the screen: the
// window manager passes over an activation asked for before the window stands there.
void takeKeys(QWidget* window);

}  // namespace windowkeys
