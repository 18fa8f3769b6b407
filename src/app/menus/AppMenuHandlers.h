#pragma once
// The application object's menu handlers: the items that answer whichever window is in
// front. Each takes no argument and answers whether it dealt with the choice; errors go on
// to the caller (the menu's catch-all reports them as "App.UnhandledException"). Those that
// read or mark their own items are given the menu bar they were registered with.
// ApplicationAddMenuHandlers registers them under their items' names, together with the
// application's enabling routine (AppMenuEnabling.h). Items whose work has no entry point in
// the program yet get no handler, so the enabling leaves them disabled.
class MenuCommands;
class Menu;

namespace AppMenuHandlers {

// File menu and its Library Tools (AppFileHandlers.cpp). The guarded ones return true when
// the administration login refused, without doing anything else.
bool FileCloseWindow_Action();
bool FileSaveLibrary_Action();
bool FileQuit_Action(Menu& menu);
bool FileScanforMissingFiles_Action();
bool FileSelectUserDataFolder_Action();
bool FileUpdateResourceTags_Action();
bool LibraryToolsLogMerge_Action();
bool FileScanforDuplicateFiles_Action();
bool LibraryToolsReImportTags_Action();
bool LibraryToolsLibraryFileRenamer_Action();
bool LibraryToolsLibraryTextCleaner_Action();

// Playlist menu.
bool PlaylistStartStop_Action();
bool PlaylistStartPlaylist_Action();
bool PlaylistStopPlaylist_Action();
bool PlaylistSegueAdvance_Action();
bool PlaylistAutoseg_Action();
bool PlaylistEventsOn_Action();
bool PlaylistRulesOn_Action();
bool PlaylistAdd5Random_Action();

// Playback menu (AppPlaybackHandlers.cpp).
bool PlaybackMixer_Action();
bool PlaybackPause_Action();
bool PlaybackRew_Action();
bool PlaybackFF_Action();
bool PlaybackEnd_Action();
bool PlaybackUseKeynoteShorcuts_Action(Menu& menu);

// Video menu (AppVideoHandlers.cpp).
bool VideoOnWithVideoTrack_Action(Menu& menu);
bool VideoAlwaysOn_Action(Menu& menu);
bool VideoAlwaysOff_Action(Menu& menu);
bool VideoHalfSize_Action(Menu& menu);
bool VideoNativeSize_Action(Menu& menu);
bool VideoDoubleSize_Action(Menu& menu);
bool VideoFixedSize360p_Action(Menu& menu);
bool VideoFixedSize720p_Action(Menu& menu);
bool VideoFixedSize1080p_Action(Menu& menu);
bool VideoFullScreen_Action(Menu& menu);
bool VideoFullScreenStretch_Action(Menu& menu);
bool VideoFullScreenZoomCrop_Action(Menu& menu);
bool VideoHideMenubarWhenFull_Action(Menu& menu);
bool VideoOnlyShowAmbient_Action(Menu& menu);
// Shows the video modes' marks (open mode, size, menu bar in full screen) on the items.
void syncVideoMenuChecks(Menu& menu);

// Help menu with the application menu's items at its end (AppHelpHandlers.cpp).
bool HelpOnlineManual_Action();
bool HelpKeyboardShortcuts_Action();
bool HelpCheckForUpdates_Action();
bool helpKelvaraFAQ_Action();
bool HelpTechSupport_Action();
bool HelpReviewontheAppStore_Action();
bool HelpVisitKelvara_Action();
bool AppleAboutKelvara_Action();
bool AppleFullScreen_Action(Menu& menu);

}  // namespace AppMenuHandlers

// Registers the application's handlers and its enabling routine with the menu bar.
void ApplicationAddMenuHandlers(Menu& menu);
