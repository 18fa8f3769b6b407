#pragma once
// Window effects and chrome of the utility module: fading windows in and out, the edge of
// borderless panels, overlay levels, the presentation mode, the cursor and three frame
// switches. Main thread only.
//
// This platform counts as a current system for the choices these make: fades use the
// window system's animation except where the caller must be held (the main window and the
// splash window during start-up), and panels draw no edge of their own.
#include <QString>

class QPainter;
class QWidget;

namespace encodedecode {

// Shows (hide false) or hides a window with a fade; -1 is the default duration: 7 ticks for a
// hide, 11 for a show. A window already in the asked state is left alone, alpha included.
// During start-up the main window and the splash window fade in a tick loop that holds the
// caller; otherwise the fade runs on its own and a hide takes the window away at once. A
// window marked as an alert panel (markAlertPanel) is shown or hidden at once.
void fadeMe(QWidget* window, bool hide, double duration = -1);

// A dialog about to be shown from the active window (the preferences, kept above the other
// windows) is made that window's own: the window manager stacks it above its opener, and it
// is kept above the others as its opener is. Opened from an ordinary window it is ordinary
// (dialogstacking::stayAbove names the opener).
void stayAboveOpener(QWidget* dialog);

// Windows shown and hidden with no fade at all.
void markAlertPanel(QWidget* window);

// Animates the window's opacity to `alpha` over `seconds`; returns at once.
void fadeNSWindow(QWidget* window, double alpha, double seconds);

// The edge of a borderless panel: nothing, as on the current systems this platform counts
// as. A frameless window here, such as the wait window, shows no edge at all: the window
// system gives it no frame and none is drawn.
void ZuDrawWindowBorder(QPainter& graphics, QWidget* window);

// An overlay's stacking: overlays are child widgets here, so only "above its list" (toNormal
// false or an explicit level) has a meaning: the overlay is raised among its siblings.
void setOverlayLevel(QWidget* overlay, bool toNormal, int level);

// 0 normal, 1 content suppressed, 3 menu bar and dock hidden (kept by the video presentation).
void setSystemUIMode(int mode);
void ObscureCursor();

// Resizing by dragging allowed or stopped.
void SetWindowGrowTab(QWidget* window, bool resizable);
// Windows stay shown while the program is inactive on this platform; nothing to switch.
void SetWindowHideOnSuspend(QWidget* window, bool hideWhenInactive);
void SetWindowZoomWidget(QWidget* window, bool enabled);

}  // namespace encodedecode
