/*
 * Carries out the Playlist menu's commands and binds the application-wide menu items to their
 * handler functions. The Playlist handlers keep no state: they pass a click to the main window or
 * flip one of the automation switches, both reached through a seam. Registration walks one table
 * of item names and functions, gives each to the menu's command registry, and then installs the
 * enabling routine. That routine later asks the same registry whether a name has a handler, so the
 * table also decides which items can become enabled.
 */
#include "app/menus/AppMenuHandlers.h"

#include <QString>

#include "app/menus/AppMenuEnabling.h"
#include "app/menus/Menu.h"
#include "app/menus/MenuMainWindow.h"
#include "platform/Seam.h"

namespace AppMenuHandlers {
namespace {
// Looked up at each call rather than kept, so a handler uses whatever the seam holds when the item
// is chosen, not when it was registered.
MenuMainWindow& mainWindow() { return Seam<MenuMainWindow>::get(); }
AutomationSwitches& switches() { return Seam<AutomationSwitches>::get(); }
}  // namespace

// Passes the click on without asking for the state: the same call starts a stopped playlist and
// stops a running one.
bool PlaylistStartStop_Action() {
    mainWindow().playstart_click();
    return false;
}

// Start never stops a running playlist.
bool PlaylistStartPlaylist_Action() {
    // playstart_click is a toggle, so the state has to be tested first. The answer is false
    // whether or not the click was made.
    if (!mainWindow().playlistStarted()) mainWindow().playstart_click();
    return false;
}

// Stop never starts a stopped one.
bool PlaylistStopPlaylist_Action() {
    if (mainWindow().playlistStarted()) mainWindow().playstart_click();
    return false;
}

// Has no state test of its own. The enabling routine enables the item when the playlist runs or
// rows are left: stopped with 3 rows it does, stopped with 0 rows it does not.
bool PlaylistSegueAdvance_Action() {
    mainWindow().segway_clicked();
    return false;
}

bool PlaylistAutoseg_Action() {
    mainWindow().autoseg_click();
    return false;
}

// The check box is the one place the state lives; its change handler does the switching.
bool PlaylistEventsOn_Action() {
    // Writes the opposite of the value just read: on becomes off, and off becomes on. The menu
    // item's own check mark is not touched here.
    switches().setEventsEnable(!switches().EventsEnable());
    return true;
}

bool PlaylistRulesOn_Action() {
    switches().setRulesEnabled(!switches().RulesEnabled());
    return true;
}

// The number of tracks is not passed on; addrnd decides it.
bool PlaylistAdd5Random_Action() {
    mainWindow().addrnd();
    return false;
}

}  // namespace AppMenuHandlers

void ApplicationAddMenuHandlers(Menu& menu) {
    struct Named {
        // Must be the item's name in the menu bar, because the enabling routine uses one string to
        // find both the item and its handler.
        const char* name;
        // Each row sets exactly one of the two pointers. A two-value row leaves withMenu null
        // through its default; a row that needs the menu puts nullptr here.
        bool (*handler)() = nullptr;
        bool (*withMenu)(Menu&) = nullptr;
    };
    // The sound effects window (Playback > Hot Keys), the shared library sync, the play-count
    // refresh, the library's export and import, the master volume and the microphone are
    // application commands that the main window registers with the application when it opens
    // (they need its state).
    static constexpr Named kHandlers[] = {
        {"AppleAboutKelvara", AppMenuHandlers::AppleAboutKelvara_Action},
        {"AppleCheckForUpdates", AppMenuHandlers::HelpCheckForUpdates_Action},
        {"AppleFullScreen", nullptr, AppMenuHandlers::AppleFullScreen_Action},
        {"FileCloseWindow", AppMenuHandlers::FileCloseWindow_Action},
        {"FileQuit", nullptr, AppMenuHandlers::FileQuit_Action},
        {"FileSaveLibrary", AppMenuHandlers::FileSaveLibrary_Action},
        {"FileScanforDuplicateFiles", AppMenuHandlers::FileScanforDuplicateFiles_Action},
        {"FileScanforMissingFiles", AppMenuHandlers::FileScanforMissingFiles_Action},
        {"FileSelectUserDataFolder", AppMenuHandlers::FileSelectUserDataFolder_Action},
        {"FileUpdateResourceTags", AppMenuHandlers::FileUpdateResourceTags_Action},
        {"HelpCheckForUpdates", AppMenuHandlers::HelpCheckForUpdates_Action},
        {"HelpKeyboardShortcuts", AppMenuHandlers::HelpKeyboardShortcuts_Action},
        {"helpKelvaraFAQ", AppMenuHandlers::helpKelvaraFAQ_Action},
        {"HelpOnlineManual", AppMenuHandlers::HelpOnlineManual_Action},
        {"HelpReviewontheAppStore", AppMenuHandlers::HelpReviewontheAppStore_Action},
        {"HelpTechSupport", AppMenuHandlers::HelpTechSupport_Action},
        {"HelpVisitKelvara", AppMenuHandlers::HelpVisitKelvara_Action},
        {"LibraryToolsLibraryFileRenamer", AppMenuHandlers::LibraryToolsLibraryFileRenamer_Action},
        {"LibraryToolsLibraryTextCleaner", AppMenuHandlers::LibraryToolsLibraryTextCleaner_Action},
        {"LibraryToolsLogMerge", AppMenuHandlers::LibraryToolsLogMerge_Action},
        {"LibraryToolsReImportTags", AppMenuHandlers::LibraryToolsReImportTags_Action},
        {"PlaybackEnd", AppMenuHandlers::PlaybackEnd_Action},
        {"PlaybackFF", AppMenuHandlers::PlaybackFF_Action},
        {"PlaybackMixer", AppMenuHandlers::PlaybackMixer_Action},
        {"PlaybackPause", AppMenuHandlers::PlaybackPause_Action},
        {"PlaybackRew", AppMenuHandlers::PlaybackRew_Action},
        {"PlaybackUseKeynoteShorcuts", nullptr, AppMenuHandlers::PlaybackUseKeynoteShorcuts_Action},
        {"PlaylistAdd5Random", AppMenuHandlers::PlaylistAdd5Random_Action},
        {"PlaylistAutoseg", AppMenuHandlers::PlaylistAutoseg_Action},
        {"PlaylistEventsOn", AppMenuHandlers::PlaylistEventsOn_Action},
        {"PlaylistRulesOn", AppMenuHandlers::PlaylistRulesOn_Action},
        {"PlaylistSegueAdvance", AppMenuHandlers::PlaylistSegueAdvance_Action},
        {"PlaylistStartPlaylist", AppMenuHandlers::PlaylistStartPlaylist_Action},
        {"PlaylistStartStop", AppMenuHandlers::PlaylistStartStop_Action},
        {"PlaylistStopPlaylist", AppMenuHandlers::PlaylistStopPlaylist_Action},
        {"VideoAlwaysOff", nullptr, AppMenuHandlers::VideoAlwaysOff_Action},
        {"VideoAlwaysOn", nullptr, AppMenuHandlers::VideoAlwaysOn_Action},
        {"VideoDoubleSize", nullptr, AppMenuHandlers::VideoDoubleSize_Action},
        {"VideoFixedSize1080p", nullptr, AppMenuHandlers::VideoFixedSize1080p_Action},
        {"VideoFixedSize360p", nullptr, AppMenuHandlers::VideoFixedSize360p_Action},
        {"VideoFixedSize720p", nullptr, AppMenuHandlers::VideoFixedSize720p_Action},
        {"VideoFullScreen", nullptr, AppMenuHandlers::VideoFullScreen_Action},
        {"VideoFullScreenStretch", nullptr, AppMenuHandlers::VideoFullScreenStretch_Action},
        {"VideoFullScreenZoomCrop", nullptr, AppMenuHandlers::VideoFullScreenZoomCrop_Action},
        {"VideoHalfSize", nullptr, AppMenuHandlers::VideoHalfSize_Action},
        {"VideoHideMenubarWhenFull", nullptr, AppMenuHandlers::VideoHideMenubarWhenFull_Action},
        {"VideoNativeSize", nullptr, AppMenuHandlers::VideoNativeSize_Action},
        {"VideoOnlyShowAmbient", nullptr, AppMenuHandlers::VideoOnlyShowAmbient_Action},
        {"VideoOnWithVideoTrack", nullptr, AppMenuHandlers::VideoOnWithVideoTrack_Action},
    };
    MenuCommands& commands = menu.commands();
    for (const Named& h : kHandlers) {
        const QString name = QString::fromUtf8(h.name);
        // The two signatures are brought to one here: the lambda supplies the menu, so the
        // registry calls every handler without arguments. It copies the function pointer but holds
        // the menu by reference, so the menu must outlive the registered handlers.
        if (h.withMenu)
            commands.addApplicationHandler(name, [&menu, f = h.withMenu] { return f(menu); });
        else
            commands.addApplicationHandler(name, h.handler);
    }
    // Handlers are looked up each time the routine runs, not now. Names it enables that are
    // missing from the table, such as PlaybackVolumeUp, can therefore be registered later.
    commands.setApplicationEnabling([&menu] { AppMenuEnabling::EnableMenuItems(menu); });
}
