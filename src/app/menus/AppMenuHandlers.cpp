#include "app/menus/AppMenuHandlers.h"

#include <QString>

#include "app/menus/AppMenuEnabling.h"
#include "app/menus/Menu.h"
#include "app/menus/MenuMainWindow.h"
#include "core/CatchAll.h"
#include "platform/Seam.h"
#include "tools/AboutBox.h"
#include "tools/ShellCommands.h"

namespace AppMenuHandlers {
namespace {
MenuMainWindow& mainWindow() { return Seam<MenuMainWindow>::get(); }
AutomationSwitches& switches() { return Seam<AutomationSwitches>::get(); }
}  // namespace

bool PlaylistStartStop_Action() {
    mainWindow().playstart_click();
    return false;
}

// Start never stops a running playlist.
bool PlaylistStartPlaylist_Action() {
    if (!mainWindow().playlistStarted()) mainWindow().playstart_click();
    return false;
}

// Stop never starts a stopped one.
bool PlaylistStopPlaylist_Action() {
    if (mainWindow().playlistStarted()) mainWindow().playstart_click();
    return false;
}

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
    switches().setEventsEnable(!switches().EventsEnable());
    return true;
}

bool PlaylistRulesOn_Action() {
    switches().setRulesEnabled(!switches().RulesEnabled());
    return true;
}

bool PlaylistPlaylistEvents_Action() {
    mainWindow().showEvents();
    return true;
}

bool PlaylistAdd5Random_Action() {
    mainWindow().addrnd();
    return false;
}

bool HelpOnlineManual_Action() {
    return catchAll("App.HelpOnlineManual", [] {
        Seam<ShellCommands>::get().ViewPDFManual();
        return true;
    });
}

bool HelpCheckForUpdates_Action() {
    Seam<ShellCommands>::get().CheckForUpdates();
    return true;
}

bool AppleAboutKelvara_Action() {
    aboutbox::aboutTheApp();
    return false;
}

}  // namespace AppMenuHandlers

void ApplicationAddMenuHandlers(Menu& menu) {
    struct Named {
        const char* name;
        bool (*handler)();
    };
    static constexpr Named kHandlers[] = {
        {"AppleAboutKelvara", AppMenuHandlers::AppleAboutKelvara_Action},
        {"AppleCheckForUpdates", AppMenuHandlers::HelpCheckForUpdates_Action},
        {"HelpCheckForUpdates", AppMenuHandlers::HelpCheckForUpdates_Action},
        {"HelpOnlineManual", AppMenuHandlers::HelpOnlineManual_Action},
        {"PlaylistAdd5Random", AppMenuHandlers::PlaylistAdd5Random_Action},
        {"PlaylistAutoseg", AppMenuHandlers::PlaylistAutoseg_Action},
        {"PlaylistEventsOn", AppMenuHandlers::PlaylistEventsOn_Action},
        {"PlaylistPlaylistEvents", AppMenuHandlers::PlaylistPlaylistEvents_Action},
        {"PlaylistRulesOn", AppMenuHandlers::PlaylistRulesOn_Action},
        {"PlaylistSegueAdvance", AppMenuHandlers::PlaylistSegueAdvance_Action},
        {"PlaylistStartPlaylist", AppMenuHandlers::PlaylistStartPlaylist_Action},
        {"PlaylistStartStop", AppMenuHandlers::PlaylistStartStop_Action},
        {"PlaylistStopPlaylist", AppMenuHandlers::PlaylistStopPlaylist_Action},
    };
    MenuCommands& commands = menu.commands();
    for (const Named& h : kHandlers)
        commands.addApplicationHandler(QString::fromUtf8(h.name), h.handler);
    commands.setApplicationEnabling([&menu] { AppMenuEnabling::EnableMenuItems(menu); });
}
