#pragma once
// The application's enabling routine, run before every menu opening and shortcut whichever
// window is in front: the application-wide items (About, full screen, Save Library, the
// playlist transport, the Playback, Video and Help commands). It only enables, and retitles
// the full-screen item from the main window's state; it reads in-memory state only. An item
// the menu bar does not hold is passed over.
class Menu;

namespace AppMenuEnabling {

void EnableMenuItems(Menu& menu);

}  // namespace AppMenuEnabling
