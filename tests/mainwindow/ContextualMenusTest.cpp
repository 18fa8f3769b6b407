// The pop-up menus on the real main window: the library pane's header offers the stored Sort
// menu under a disabled "Sort by:", and its items run the window's sort handlers; a playlist
// pane's header offers the menu bar's Sort By; a track row's menu shows the playlist items
// only in the playlist.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPointer>
#include <QTemporaryDir>

#include "controls/PlaylistPaneHost.h"
#include "controls/ZuList.h"
#include "controls/cPlaylistControl.h"
#include "core/TR.h"
#include "mainwindow/Program.h"
#include "mainwindow/form1.h"
#include "platform/Seam.h"
#include "support/ProgramOpening.h"
#include "support/WaitUntil.h"

namespace {

QMenu* poppedMenu(QWidget& window) {
    for (QMenu* menu : window.findChildren<QMenu*>())
        if (menu->isVisible()) return menu;
    return nullptr;
}

QAction* named(const QMenu& menu, const char* name) {
    for (QAction* a : menu.actions())
        if (a->objectName() == QLatin1String(name)) return a;
    return nullptr;
}

TEST(ContextualMenus, PaneHeadersAndTrackRowsOnTheRealWindow) {
    qputenv("KELVARA_AUDIO", "null");
    QTemporaryDir data;
    ASSERT_TRUE(data.isValid());
    programopening::useDataFolder(data);
    Program program;
    form1* w = programopening::openAndShow(program);
    ASSERT_NE(w, nullptr);
    PlaylistPaneHost& panes = Seam<PlaylistPaneHost>::get();

    ASSERT_TRUE(panes.popUpSortMenu(w->cLibrary(), false, QPoint(10, 10)));
    const QPointer<QMenu> sort = poppedMenu(*w);
    ASSERT_FALSE(sort.isNull());
    EXPECT_EQ(w->listToSort, nullptr) << "the menu alone names no pane to the playlist sorts";
    ASSERT_EQ(sort->actions().size(), 10);
    EXPECT_EQ(sort->actions().first()->text(), QStringLiteral("Sort by:"));
    EXPECT_FALSE(sort->actions().first()->isEnabled());
    for (QAction* item : sort->actions().mid(1))
        EXPECT_TRUE(item->isEnabled()) << item->objectName().toStdString();
    named(*sort, "SortLibArtist")->trigger();
    EXPECT_TRUE(waitUntil([&] { return w->sortLib == TR::TRbyArtist(); }, 30000))
        << "the sort runs once the menu has finished with the choice";
    if (sort) sort->close();  // the window's redraw may have closed it already
    EXPECT_TRUE(waitUntil([&] { return poppedMenu(*w) == nullptr; }));

    ASSERT_TRUE(panes.popUpSortMenu(w->cPlaylist(), true, QPoint(10, 10)));
    QMenu* playlistSort = poppedMenu(*w);
    ASSERT_NE(playlistSort, nullptr);
    EXPECT_EQ(playlistSort->actions().first()->text(), QStringLiteral("Sort by:"));
    EXPECT_GT(playlistSort->actions().size(), 1);
    EXPECT_NE(named(*playlistSort, "SortbyTitle"), nullptr);
    playlistSort->close();

    // A track row: the break and the playlist's removal only in the playlist.
    QMenu libraryRow;
    w->cLibrary()->list()->fillTrackMenu(libraryRow);
    EXPECT_FALSE(named(libraryRow, "TrackInsertBreak")->isVisible());
    EXPECT_FALSE(named(libraryRow, "TrackRemovefromPlaylist")->isVisible());
    EXPECT_TRUE(named(libraryRow, "TrackEdit")->isVisible());
    QMenu playlistRow;
    w->cPlaylist()->list()->fillTrackMenu(playlistRow);
    EXPECT_TRUE(named(playlistRow, "TrackInsertBreak")->isVisible());
    EXPECT_TRUE(named(playlistRow, "TrackRemovefromPlaylist")->isVisible());
    EXPECT_FALSE(named(playlistRow, "TrackRemovefromRequests")->isVisible());

    program.finish(0);
}

}  // namespace
