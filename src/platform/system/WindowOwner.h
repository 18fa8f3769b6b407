#pragma once
// Tells the window manager, for a window already on the screen, the window it belongs to
// (under X11 its WM_TRANSIENT_FOR), which the toolkit writes only as it maps a window: the
// window manager then stacks it above its owner from then on, without the window being taken
// down and mapped again. Main thread only.

class QWindow;

namespace platform {

// True when the window system was told (X11); false where the toolkit's own way, at the
// window's next mapping, is the only one, and for a window with no native window yet.
bool tellOwnerOfShownWindow(const QWindow& window, const QWindow& owner);

}  // namespace platform
