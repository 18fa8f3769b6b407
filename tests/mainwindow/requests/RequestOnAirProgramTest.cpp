// A listener's request that comes on air on the program as main() builds it: it leaves the
// requests list, and the requests view shown in the left pane holds only the requests still
// open.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>

#include "app/menus/Menu.h"
#include "app/menus/MenuCommands.h"
#include "controls/ZuButton.h"
#include "controls/ZuList.h"
#include "controls/cPlaylistControl.h"
#include "decks/Controler.h"
#include "support/OpenedProgram.h"
#include "support/WaitUntil.h"

namespace {

std::vector<std::int64_t> rowsOf(ZuList& list) {
    std::vector<std::int64_t> rows;
    for (int row = 1; row <= list.listCount; ++row) rows.push_back(list.recordAt(row));
    return rows;
}

TEST(RequestOnAirProgram, ARequestThatComesOnAirLeavesTheRequestsView) {
    OpenedProgram opened;
    form1* window = opened.window;
    ASSERT_NE(window, nullptr);
    const std::vector<std::int64_t> records = opened.addTones(2, 20);
    for (const std::int64_t r : records) window->addRequest(r);
    OpenedProgram::press(window->Requests2());
    ASSERT_TRUE(window->Requests2()->value());
    ZuList& left = *window->cLibrary()->list();
    ASSERT_EQ(rowsOf(left), records);

    window->cPlaylist()->list()->insertRows(records, 1, std::vector<QString>(records.size()),
                                            false);
    window->cueNext(true);
    // Playlist > Start Playlist.
    Menu& menu = Menu::instance();
    menu.commands().setFrontWindow([window] { return window; });
    menu.enableItems();
    QAction* start = menu.item(QStringLiteral("PlaylistStartPlaylist"));
    ASSERT_TRUE(start && start->isEnabled());
    start->trigger();
    ASSERT_TRUE(waitUntil(
        [&] {
            return window->DeckCurrent && window->DeckCurrent->playing &&
                   window->currentPlayingRecord == records[0];
        },
        20000));
    EXPECT_EQ(window->requests(), std::vector<std::int64_t>{records[1]});
    EXPECT_EQ(rowsOf(left), std::vector<std::int64_t>{records[1]});
    menu.commands().setFrontWindow([] { return QApplication::activeWindow(); });
}

}  // namespace
