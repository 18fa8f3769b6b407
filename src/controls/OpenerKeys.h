#pragma once
// A window that closes with the keys gives them back to the window that opened it, and to the
// control in it that had them: the window manager hands them to a window of its own choosing
// (the main window, for a window opened from the Log or the preferences), which then stood in
// front without them, so that the opener's own keys did nothing until it was clicked. The same
// for every window: a question, a sheet, a window run on its own, a tool window.
// Installed once for the run by the application object; main thread only.

namespace openerkeys {

void install();

}  // namespace openerkeys
