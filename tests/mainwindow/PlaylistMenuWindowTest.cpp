// The Playlist menu's items that the main window answers: enabled from the playlist pane's
// rows while the window is in front, and reaching the window's playlist (Sort By sorts the
// queued rows, Cue Position steps the cue, Reverse Sort turns the queued rows round).
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <memory>

#include "../library/LibrarySearchTestDb.h"
#include "app/menus/Menu.h"
#include "app/menus/MenuCommands.h"
#include "controls/ZuList.h"
#include "controls/cPlaylistControl.h"
#include "library/zuDbMod.h"
#include "mainwindow/form1.h"
#include "mainwindow/menus/FormPlaylistMenu.h"
#include "support/ScopedFrontWindow.h"

namespace {

// A name the menu doesn't hold reads as disabled, so the EXPECT_FALSE checks alone would not catch
// a misspelt item; the same four names in the later EXPECT_TRUE loop do.
bool itemEnabled(Menu& menu, const char* name) {
    const QAction* action = menu.item(QString::fromUtf8(name));
    return action != nullptr && action->isEnabled();
}

QStringList queuedTitles(ZuList& list) {
    QStringList titles;
    // Rows count from 1 up to and including listCount, so an empty list yields no titles.
    for (int row = 1; row <= list.listCount; ++row)
        titles << zuDbMod::zuData().title(list.listRecords[row], 0);
    return titles;
}

TEST(PlaylistMenuWindow, ItemsFollowThePlaylistRowsAndReachThePlaylist) {
    auto db = std::make_unique<TestDb>();
    // Added and later queued as Charlie, Alpha, Bravo, which is neither sorted nor reversed:
    // turning that round without the sort would give Bravo, Alpha, Charlie, so each expected order
    // below proves its own command ran.
    const auto c = db->add({.title = "Charlie"});
    const auto a = db->add({.title = "Alpha"});
    const auto b = db->add({.title = "Bravo"});
    // The database is moved away here; from now on the titles are read through zuData(), and c, a
    // and b stay as the record numbers to queue.
    zuDbMod::setZuData(std::move(db));
    {
        Menu& menu = Menu::instance();
        form1 window;
        window.currentViewRight = QStringLiteral("playlist");
        // Declared after the window, so it is destroyed before the window it points to.
        const ScopedFrontWindow front(&window);
        playlistmenu::registerHandlers(window);

        menu.enableItems();
        for (const char* name : {"PlaylistSave", "PlaylistClear", "PlaylistCuePositionBack",
                                 "PlaylistCuePositionForward"})
            EXPECT_FALSE(itemEnabled(menu, name)) << name << " with an empty playlist";

        ZuList& playlist = *window.cPlaylist()->list();
        for (const auto record : {c, a, b}) playlist.addRow(record, false);
        menu.enableItems();
        for (const char* name : {"PlaylistSave", "PlaylistClear", "PlaylistCuePositionBack",
                                 "PlaylistCuePositionForward", "PlaylistLoad", "SortbyTitle",
                                 "SortByBPMAscending", "SortByReverseSort"})
            EXPECT_TRUE(itemEnabled(menu, name)) << name;

        EXPECT_TRUE(menu.commands().dispatch(QStringLiteral("SortbyTitle")));
        EXPECT_EQ(queuedTitles(playlist), (QStringList{"Alpha", "Bravo", "Charlie"}));
        EXPECT_TRUE(menu.commands().dispatch(QStringLiteral("SortByReverseSort")));
        EXPECT_EQ(queuedTitles(playlist), (QStringList{"Charlie", "Bravo", "Alpha"}));
    }
    // The inner block has ended, so the window is already destroyed when its database is taken
    // away.
    zuDbMod::setZuData(nullptr);
}

}  // namespace
