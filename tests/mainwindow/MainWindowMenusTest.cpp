// The menu bar reaches the main window: while the window lives the window itself, its
// playlist state and the rows left in its playlist pane decide the menu's enabling, and its
// playlist items reach the window's commands.
#include <gtest/gtest.h>

#include <QAction>

#include "app/menus/AppMenuHandlers.h"
#include "app/menus/Menu.h"
#include "app/menus/MenuMainWindow.h"
#include "controls/ZuList.h"
#include "controls/cPlaylistControl.h"
#include "core/TR.h"
#include "mainwindow/form1.h"

namespace {

bool menuItemEnabled(Menu& menu, const char* name) {
    const QAction* action = menu.item(QString::fromUtf8(name));
    return action && action->isEnabled();
}

TEST(MainWindowMenusTest, TheMenusEnablingFollowsTheWindowWhileItLives) {
    Menu menu;
    ApplicationAddMenuHandlers(menu);
    {
        form1 window;
        MenuMainWindow& seen = Seam<MenuMainWindow>::get();
        EXPECT_EQ(seen.window(), &window);

        ZuList& playlist = *window.cPlaylist()->list();
        menu.enableItems();
        EXPECT_FALSE(menuItemEnabled(menu, "PlaylistStartPlaylist"));  // nothing queued

        playlist.addRow(1, false);
        playlist.addRow(2, false);
        EXPECT_EQ(seen.playlistCueCount(), 2);
        menu.enableItems();
        EXPECT_TRUE(menuItemEnabled(menu, "PlaylistStartPlaylist"));
        EXPECT_FALSE(menuItemEnabled(menu, "PlaylistStopPlaylist"));

        window.playlistStarted = true;
        menu.enableItems();
        EXPECT_TRUE(menuItemEnabled(menu, "PlaylistStopPlaylist"));
        EXPECT_FALSE(menuItemEnabled(menu, "PlaylistStartPlaylist"));

        // The Playlist menu's automatic-mode item switches the window's automatic mode.
        const bool automatic = window.AutoSegIsOn;
        seen.autoseg_click();
        EXPECT_NE(window.AutoSegIsOn, automatic);
    }
    // Gone with the window: the menus see a stopped, empty playlist again.
    EXPECT_EQ(Seam<MenuMainWindow>::get().window(), nullptr);
    EXPECT_FALSE(Seam<MenuMainWindow>::get().playlistStarted());
}

}  // namespace
