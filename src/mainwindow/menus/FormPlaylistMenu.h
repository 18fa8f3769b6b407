#pragma once
// The main window's answers to the Playlist menu (the items the application object does not
// answer): opening, saving and clearing the playlist, its Sort By submenu and the cue position
// steps. They act while the main window is the front window.
class form1;

namespace playlistmenu {

void registerHandlers(form1& window);
// The enabling of the Playlist items that follow the playlist pane's rows (part of the main
// window's enabling routine, FormMainMenu.h).
void enablePlaylistItems(form1& window);

}  // namespace playlistmenu
