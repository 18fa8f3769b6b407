// A listener's request that comes on air on the program as main() builds it: it leaves the
// requests list, and the requests view shown in the left pane holds only the requests still
// open. The same holds for the deck's track taken off the requests by the deck's track menu,
// whatever row the requests view has chosen, and for the playing track taken off by the
// compact deck's menu.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>

#include "app/menus/Menu.h"
#include "app/menus/MenuCommands.h"
#include "controls/ZuButton.h"
#include "controls/ZuList.h"
#include "controls/cPlaylistControl.h"
#include "decks/Controler.h"
#include "mainwindow/playlist/FormPlaylistNeighbours.h"
#include "platform/Seam.h"
#include "support/CompactDeckSpot.h"
#include "support/ContextMenuChoice.h"
#include "support/OpenedProgram.h"
#include "support/PostedBefore.h"
#include "support/ScopedFrontWindow.h"
#include "support/WaitUntil.h"
#include "support/WindowInFront.h"

namespace {

// What the command left queued has run and no selection flash runs or waits: none is left
// to take rows when it ends.
void noFlashLeft() {
    ASSERT_TRUE(postedBeforeRan());
    const SelectionBlink& blink =
        dynamic_cast<FormPlaylistNeighbours&>(Seam<PlaylistNeighbours>::get()).blink();
    EXPECT_TRUE(waitUntil([&] { return blink.idle(); }, 30000))
        << "still blinking: " << blink.busy() << ", queued " << blink.queued();
}

std::vector<std::int64_t> rowsOf(ZuList& list) {
    std::vector<std::int64_t> rows;
    for (int row = 1; row <= list.listCount; ++row) rows.push_back(list.recordAt(row));
    return rows;
}

// A click on a row slot of a list, once the list has drawn it.
void clickSlot(ZuList& list, int slot) {
    int top = -1;
    ASSERT_TRUE(waitUntil(
        [&] {
            for (int y = 0; y < list.height() && top < 0; ++y)
                if (list.slotAt(y) == slot) top = y;
            return top >= 0;
        },
        30000))
        << "row " << slot << " is drawn; the list is " << list.height() << " high, visible "
        << list.isVisible();
    QTest::mouseClick(&list, Qt::LeftButton, {}, QPoint(40, top + 4));
}

// The program opened with `count` tones, each a listener's request, and the requests view
// shown by its button in the left pane.
class RequestOnAirProgram : public ::testing::Test {
  protected:
    // The clicks go to the window in front: a deck of a window in the back takes no focus,
    // and its menu then has no track.
    void SetUp() override {
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(windowInFront(window));
    }
    void showRequests(int count) {
        ASSERT_NE(window, nullptr);
        records = opened.addTones(count, 20);
        for (const std::int64_t r : records) window->addRequest(r);
        OpenedProgram::press(window->Requests2());
        ASSERT_TRUE(window->Requests2()->value());
        ASSERT_EQ(rowsOf(left()), records);
    }
    ZuList& left() { return *window->cLibrary()->list(); }

    OpenedProgram opened;
    form1* window = opened.window;
    std::vector<std::int64_t> records;
};

TEST_F(RequestOnAirProgram, ARequestThatComesOnAirLeavesTheRequestsView) {
    ASSERT_NO_FATAL_FAILURE(showRequests(2));
    ZuList& left = this->left();

    window->cPlaylist()->list()->insertRows(records, 1, std::vector<QString>(records.size()),
                                            false);
    window->cueNext(true);
    // Playlist > Start Playlist.
    Menu& menu = Menu::instance();
    const ScopedFrontWindow front(window);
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
}

// A right click on the deck's track and a click on "Remove from Requests" in the menu it pops
// up: the deck's track leaves the requests and the view, the row chosen in the view stays.
TEST_F(RequestOnAirProgram, TheDecksRemoveFromRequestsTakesOffTheDecksTrackAlone) {
    ASSERT_NO_FATAL_FAILURE(showRequests(3));
    ZuList& left = this->left();
    window->cPlaylist()->list()->insertRows({records[0]}, 1, {QString()}, false);
    window->cueNext(true);
    Controler& deck = *window->ControllerRight;
    ASSERT_TRUE(waitUntil([&] { return deck.dbRecord() == records[0]; }, 30000));

    // The last request chosen in the view by a click on its row.
    ASSERT_NO_FATAL_FAILURE(clickSlot(left, 3));
    ASSERT_EQ(left.selCount, 1);
    window->doubleClickTicks = 0;  // the deck's click that follows is no double click

    // The track's band at the box's top; below it lie the deck's other controls.
    QWidget* shell = window->window();
    const QPoint at = deck.selectionBox->mapTo(shell, QPoint(deck.selectionBox->width() / 2, 6));
    ASSERT_NO_FATAL_FAILURE(chooseFromMenuAt(shell, at, "TrackRemovefromRequests"));

    // The command runs once the deck's menu has finished with the click.
    const std::vector<std::int64_t> open{records[1], records[2]};
    EXPECT_TRUE(waitUntil([&] { return window->requests() == open; }, 30000));
    EXPECT_TRUE(waitUntil([&] { return rowsOf(left) == open; }, 30000))
        << "the view holds the open requests";
    // A selection flash, had one started, takes its rows when it ends.
    ASSERT_NO_FATAL_FAILURE(noFlashLeft());
    EXPECT_EQ(rowsOf(left), open) << "the row chosen in the view stays";
}

// The same from the compact deck's menu: the playing track leaves the requests and the view,
// the request chosen in the view stays.
TEST_F(RequestOnAirProgram, TheCompactDecksRemoveFromRequestsTakesOffThePlayingTrackAlone) {
    const std::vector<std::int64_t> tracks = opened.addTones(3, 30);
    window->cPlaylist()->list()->insertRows({tracks[0]}, 1, {QString()}, false);
    window->playstart_click();
    ASSERT_TRUE(waitUntil([&] { return window->currentPlayingRecord == tracks[0]; }, 20000));
    for (const std::int64_t r : tracks) window->addRequest(r);
    OpenedProgram::press(window->Requests2());
    ZuList& left = this->left();
    ASSERT_EQ(rowsOf(left), tracks);
    ASSERT_NO_FATAL_FAILURE(clickSlot(left, 3));
    ASSERT_EQ(left.selCount, 1);
    window->doubleClickTicks = 0;

    QPoint spot;
    ASSERT_NO_FATAL_FAILURE(compactDeckSpot(*window, spot));
    ASSERT_NO_FATAL_FAILURE(chooseFromMenuAt(window->window(), spot, "TrackRemovefromRequests"));

    const std::vector<std::int64_t> open{tracks[1], tracks[2]};
    EXPECT_EQ(window->requests(), open);
    EXPECT_TRUE(waitUntil([&] { return rowsOf(left) == open; }, 30000))
        << "the view holds the open requests";
    ASSERT_NO_FATAL_FAILURE(noFlashLeft());
    EXPECT_EQ(rowsOf(left), open) << "the row chosen in the view stays";
}

}  // namespace
