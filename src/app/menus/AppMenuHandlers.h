#pragma once
// The application object's menu handlers: the items that answer whichever window is in
// front. Each takes no argument and answers whether it dealt with the choice; errors go on
// to the caller (the menu's catch-all reports them as "App.UnhandledException").
// ApplicationAddMenuHandlers registers them under their items' names, together with the
// application's enabling routine (AppMenuEnabling.h).
class MenuCommands;
class Menu;

namespace AppMenuHandlers {

// Playlist menu.
bool PlaylistStartStop_Action();
bool PlaylistStartPlaylist_Action();
bool PlaylistStopPlaylist_Action();
bool PlaylistSegueAdvance_Action();
bool PlaylistAutoseg_Action();
bool PlaylistEventsOn_Action();
bool PlaylistPlaylistEvents_Action();
bool PlaylistRulesOn_Action();
bool PlaylistAdd5Random_Action();

// Help menu (with the application menu's items at its end): the guide, the update check
// (both items), the About box.
bool HelpOnlineManual_Action();
bool HelpCheckForUpdates_Action();
bool AppleAboutKelvara_Action();

}  // namespace AppMenuHandlers

// Registers the application's handlers and its enabling routine with the menu bar.
void ApplicationAddMenuHandlers(Menu& menu);
