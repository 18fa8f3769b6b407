// Mouse and drops on a track list: where a click lands in a scrolled playlist, double
// clicks counted in ticks, the track menu per list kind, the drag threshold and its reset
// after a failed drag, and drops read from their data (valid, out of range, foreign) with
// the insert line's suppressed gaps and the edge auto-scroll.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QThread>
#include <QUrl>
#include <stdexcept>

#include "FakeRecords.h"
#include "controls/ZuList.h"
#include "controls/ZuListDrag.h"
#include "platform/Seam.h"
#include "platform/TickClock.h"

namespace {

using Index = ZuListModel::Index;

// Says whether the requests view is on, and keeps the record the list last named as the selected
// one, so that a test can see which row a menu acts on.
struct MenuHost : ZuListHostDefaults {
    bool requests = false;
    Index current = 0;
    bool requestsViewOn() const override { return requests; }
    void setCurrentSelectedRecord(Index r) override { current = r; }
};

// A list that records its menus instead of popping them up, and whose drags fail.
struct ProbeList : ZuList {
    // Object names, not captions, so the wording of a menu item does not matter to the tests.
    QStringList visibleItems;
    int menus = 0;
    bool dragFails = false;
    int drags = 0;
    // Stands in for showing the menu, which would wait for a user. Items that do not fit the list
    // are still among the menu's actions but hidden, hence the test of isVisible().
    void popUpTrackMenu(QMenu& menu) override {
        ++menus;
        visibleItems.clear();
        for (QAction* a : menu.actions()) {
            if (a->isVisible() && !a->isSeparator()) visibleItems << a->objectName();
        }
    }
    void runDrag(QDrag&) override {
        // Counted before the throw, so a refused drag counts as an attempt too.
        ++drags;
        if (dragFails) throw std::runtime_error("drag refused");
    }
    using ZuList::dragScrollTimerAction;
    using ZuList::startRowDrag;
    // Read in place of the real keyboard, whose state would make the selection tests depend on the
    // machine.
    Qt::KeyboardModifiers held;
    Qt::KeyboardModifiers heldModifiers() const override { return held; }
};

class ZuListMouseDropTest : public ::testing::Test {
  protected:
    ZuListMouseDropTest() : seam(&host) {
        list.library = &records;
        list.fontface = QStringLiteral("DejaVu Sans");
        list.fontsize = 12;
        list.resize(400, 200);
        list.acceptedDragTypes = {QStringLiteral("play"), QStringLiteral("song"),
                                  QStringLiteral("path")};
    }
    void rows(Index n) {
        for (Index r = 1; r <= n; ++r) list.addRow(r, false);
        paint();
        paint();  // the scroll range follows the rows of the paint before
    }
    // Paints into an image, with no window on screen. The first paint gives the list its row
    // height; until then pitch() is 0 and slotY() returns 3 for every slot.
    void paint() {
        QImage image(list.size(), QImage::Format_ARGB32);
        QPainter p(&image);
        list.Draw(&p);
    }
    // Slots are the visible places, counted from 1 at the top. The result lies 3 pixels below the
    // top of the slot: slot 3 gives 2 * pitch + 3.
    int slotY(int slot) const { return (slot - 1) * list.pitch() + 3; }
    // Takes the body as bytes, so a test can also build data that rowData(), with its record
    // number, would not make.
    static std::unique_ptr<QMimeData> raw(const QString& mime, const QByteArray& body) {
        auto data = std::make_unique<QMimeData>();
        data->setData(mime, body);
        return data;
    }

    FakeRecords records{1000};
    MenuHost host;
    ScopedSeam<ZuListHost> seam;
    platform::ManualTickClock clock;
    // Last, so it is destroyed first, while the records, host, seam and clock it may use still
    // exist.
    ProbeList list;
};

TEST_F(ZuListMouseDropTest, ClicksInAScrolledPlaylistHitThePinnedAndTheScrolledRows) {
    list.isPlaylist = true;
    rows(60);
    // Slot 1 keeps showing position 1 while the rest scroll: below it, slot s shows position 5 +
    // s, so slot 3 is position 8.
    list.ScrollPosition = 5;
    list.MouseDown(100, slotY(1), false, 0);
    EXPECT_EQ(list.listIndex(), 1);
    EXPECT_EQ(list.ScrollPosition, 0);  // the pinned row's position scrolls to the top
    // Set again because the click on the pinned row scrolled the list back to 0.
    list.ScrollPosition = 5;
    list.MouseDown(100, slotY(3), false, 0);
    EXPECT_EQ(list.listIndex(), 8);
}

TEST_F(ZuListMouseDropTest, AClickBelowTheLastRowTakesTheLastRow) {
    rows(3);
    // No row lies at this height, so the hit is held to the last one instead of pointing past the
    // end.
    list.MouseDown(100, 190, false, 0);
    EXPECT_EQ(list.listIndex(), 3);
}

// The presses' own times decide, in ticks.
TEST_F(ZuListMouseDropTest, DoubleClicksCountTicks) {
    rows(10);
    int doubles = 0;
    QObject::connect(&list, &ZuList::myDoubleClick, [&] { ++doubles; });
    list.MouseDown(100, slotY(2), false, 1000);
    list.MouseDown(100, slotY(2), false, 1010);
    EXPECT_EQ(doubles, 1);
    list.MouseDown(100, slotY(2), false, 1020);  // a third quick click starts a new pair
    EXPECT_EQ(doubles, 1);
    // 40 ticks after the press before, so this one starts a new pair.
    list.MouseDown(100, slotY(3), false, 1060);
    list.MouseDown(100, slotY(4), false, 1065);  // another row: no pair
    EXPECT_EQ(doubles, 1);
    // The press at 1065 missed its pair but became the first of the next one; 5 ticks later on the
    // same row completes it.
    list.MouseDown(100, slotY(4), false, 1070);
    EXPECT_EQ(doubles, 2);
    list.MouseDown(100, slotY(4), false, 1200);
    list.MouseDown(100, slotY(4), false, 1230);  // half a second apart: no pair
    EXPECT_EQ(doubles, 2);
}

TEST_F(ZuListMouseDropTest, TheReleaseCollapsesASelectionUnlessRowsWereDragged) {
    list.isPlaylist = true;
    rows(10);
    list.setSelected(2, true);
    list.setSelected(3, true);
    list.MouseDown(100, slotY(3), false, 0);
    EXPECT_EQ(list.selCount, 2);  // kept for a drag
    // Set by hand in place of a real drag. The release uses the flag up: it keeps both rows
    // selected and clears the flag, so the next plain click collapses the selection again.
    list.MovedTracks = true;
    list.MouseUp(100, slotY(3));
    EXPECT_EQ(list.selCount, 2);
    EXPECT_FALSE(list.MovedTracks);
    list.MouseDown(100, slotY(3), false, 0);
    list.MouseUp(100, slotY(3));
    EXPECT_EQ(list.selCount, 1);
    EXPECT_TRUE(list.Selected(3));
}

TEST_F(ZuListMouseDropTest, HoverBringsTheScrollBarInNearTheRightEdgeOnly) {
    rows(40);
    // 9 pixels from the right edge is inside the zone that brings the bar in, 20 pixels is
    // outside. One timer serves both ways, with a short interval for fading in and a long one
    // before the bar goes.
    list.MouseMove(list.width() - 9, 50);
    EXPECT_TRUE(list.FloatScroll->fadeIn);
    EXPECT_TRUE(list.FloatScroll->fadeTimer.isActive());
    EXPECT_EQ(list.FloatScroll->fadeTimer.interval(), 35);
    list.MouseMove(list.width() - 20, 50);
    EXPECT_FALSE(list.FloatScroll->fadeIn);
    EXPECT_EQ(list.FloatScroll->fadeTimer.interval(), 700);
    // Tag tips are off: no tip timer, no hovered record.
    EXPECT_FALSE(list.myDrawTipsTimer.isActive());
    EXPECT_EQ(list.lastRecordOver, -1);
}

TEST_F(ZuListMouseDropTest, TheTrackMenuOffersItemsByListKind) {
    struct Case {
        const char* what;
        bool playlist, requests;
        bool insertBreak, removeFromPlaylist, removeFromRequests;
    };
    const Case cases[] = {
        {"playlist", true, false, true, true, false},
        {"library", false, false, false, false, false},
        {"library in the requests view", false, true, false, false, true},
    };
    for (const Case& c : cases) {
        // Each case has its own list, so menus must be exactly 1 and no cursor is left over.
        ProbeList l;
        l.library = &records;
        l.resize(400, 200);
        l.isPlaylist = c.playlist;
        // The host is shared by all cases through the seam, so the view is set anew every time.
        host.requests = c.requests;
        for (Index r = 1; r <= 5; ++r) l.addRow(r, false);
        QImage image(l.size(), QImage::Format_ARGB32);
        QPainter p(&image);
        // One paint is enough here: it sets the row height, and with no scrolling the scroll range
        // does not matter.
        l.Draw(&p);
        // Three pixels down is the first row, which holds record 1; the host must be told that
        // record before the menu's actions can use it.
        l.MouseDown(100, 3, true, 0);
        ASSERT_EQ(l.menus, 1) << c.what;
        EXPECT_EQ(host.current, 1) << c.what;
        EXPECT_EQ(l.visibleItems.contains("TrackInsertBreak"), c.insertBreak) << c.what;
        EXPECT_EQ(l.visibleItems.contains("TrackRemovefromPlaylist"), c.removeFromPlaylist)
            << c.what;
        EXPECT_EQ(l.visibleItems.contains("TrackRemovefromRequests"), c.removeFromRequests)
            << c.what;
        EXPECT_TRUE(l.visibleItems.contains("TrackRemovefromLibrary")) << c.what;
    }
}

TEST_F(ZuListMouseDropTest, ARightClickOnABreakRowShowsNoMenu) {
    list.isPlaylist = true;
    list.addRow(-1, false);
    list.addRow(5, false);
    paint();
    list.MouseDown(100, slotY(1), true, 0);
    EXPECT_EQ(list.menus, 0);
    // The press still puts the cursor on the break row; it is only the menu that is left out.
    EXPECT_EQ(list.listIndex(), 1);
}

TEST_F(ZuListMouseDropTest, ARightClickMakesTheRowUnderThePointerTheMenusRow) {
    struct Case {
        const char* what;
        std::vector<int> selectedBefore;
        Qt::KeyboardModifiers held;
        int slot;
        std::vector<int> selectedAfter;
    };
    const Case cases[] = {
        {"an unselected row replaces the selection", {2}, {}, 5, {5}},
        {"a selected row keeps its selection", {2, 5, 6}, {}, 5, {2, 5, 6}},
        {"held Command does not take the row out", {2, 5}, Qt::ControlModifier, 5, {2, 5}},
        {"held Command does not add to the selection", {2}, Qt::ControlModifier, 5, {5}},
        {"held Shift extends the selection to the row", {2}, Qt::ShiftModifier, 5, {2, 3, 4, 5}},
        {"held Shift extends up from below", {7}, Qt::ShiftModifier, 5, {5, 6, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts every case from rows 1 to 10 with nothing selected. Row, record and slot numbers
        // are then the same, which lets c.slot be compared with both the record and the cursor.
        list.deleteAllRows(false);
        rows(10);
        list.listIndex(true, c.selectedBefore.front());
        for (const int row : c.selectedBefore) list.setSelected(row, true);
        // Held only once the selection is set up, so that the keys bear on the right click alone.
        list.held = c.held;
        // Every case clicks slot 5, so without this reset the record from the case before would
        // satisfy the check.
        host.current = 0;
        const int menusBefore = list.menus;
        list.MouseDown(100, slotY(c.slot), true, 0);
        EXPECT_EQ(list.menus, menusBefore + 1);
        EXPECT_EQ(host.current, c.slot);  // the menu acts on the row under the pointer
        EXPECT_EQ(list.listIndex(), c.slot);
        std::vector<int> selected;
        for (int row = 1; row <= 10; ++row)
            if (list.Selected(row)) selected.push_back(row);
        EXPECT_EQ(selected, c.selectedAfter);
        list.held = {};
    }
}

TEST_F(ZuListMouseDropTest, ADragStartsBeyondFourPixelsFromThePressOnTheCursorRow) {
    rows(10);
    list.MouseDown(100, slotY(2), false, 0);
    EXPECT_FALSE(list.dragStartsAt(104, slotY(2)));
    // The distance counts from the press, not from the row: slotY(2) - 4 is already one pixel
    // inside row 1, yet no drag starts. Four pixels are still a click in either direction, five
    // are a drag.
    EXPECT_FALSE(list.dragStartsAt(100, slotY(2) - 4));
    EXPECT_TRUE(list.dragStartsAt(105, slotY(2)));
    EXPECT_TRUE(list.dragStartsAt(100, slotY(2) + 5));
}

TEST_F(ZuListMouseDropTest, AFailedDragLeavesTheNextDragPossible) {
    rows(10);
    list.MouseDown(100, slotY(2), false, 0);
    list.dragFails = true;
    // The exception must reach the caller, but the mark of a running drag has to be cleared on the
    // way out. If it stayed set, the list would take itself to be dragging for good.
    EXPECT_THROW(list.startRowDrag(list.pitch()), std::runtime_error);
    EXPECT_FALSE(list.doingDragNow());
    list.dragFails = false;
    list.startRowDrag(list.pitch());
    // The refused attempt and the one after it: the second got as far as runDrag().
    EXPECT_EQ(list.drags, 2);
    EXPECT_TRUE(list.MovedTracks);
}

TEST_F(ZuListMouseDropTest, DropsAreReadFromTheirDataAndChecked) {
    rows(10);
    struct Case {
        const char* what;
        QString mime;
        QByteArray body;
        // Empty when the list does not take the data's type. A type it takes is kept even if the
        // number in the body is refused.
        QString rawType;
        // 0 when the body is not a record number within the library's 1000 records. Blanks around
        // the number are allowed.
        Index record;
    };
    const Case cases[] = {
        {"a library row", ZuListDrag::mimeType("song"), "5", "song", 5},
        {"a playlist row", ZuListDrag::mimeType("play"), " 1000 ", "play", 1000},
        {"out of range", ZuListDrag::mimeType("song"), "1001", "song", 0},
        {"zero", ZuListDrag::mimeType("song"), "0", "song", 0},
        {"negative", ZuListDrag::mimeType("play"), "-3", "play", 0},
        {"not a number", ZuListDrag::mimeType("song"), "5; rm -rf", "song", 0},
        {"a type this list does not take", ZuListDrag::mimeType("avpl"), "5", "", 0},
        {"foreign text", "text/plain", "5", "", 0},
    };
    for (const Case& c : cases) {
        ZuListDropItem seen;
        int drops = 0;
        auto connection =
            QObject::connect(&list, &ZuList::DropObject, [&](const ZuListDropItem& item) {
                seen = item;
                ++drops;
            });
        // Lit beforehand, so that the check below shows the drop putting the insert line out, for
        // refused data as well.
        list.lastLitInsertPoint = 2;
        const auto data = raw(c.mime, c.body);
        list.DropObjectOn(*data, Qt::CopyAction, slotY(3));
        // The lambda refers to seen and drops, which end with this turn of the loop, so it is
        // disconnected before the ASSERT that may leave the function.
        QObject::disconnect(connection);
        // Refused data raises the signal too, with no type or with record 0. A receiver has to
        // test these before it acts on the item.
        ASSERT_EQ(drops, 1) << c.what;
        EXPECT_EQ(seen.rawType, c.rawType) << c.what;
        EXPECT_EQ(seen.record, c.record) << c.what;
        EXPECT_EQ(list.lastLitInsertPoint, 0) << c.what;
        EXPECT_TRUE(list.MovedTracks) << c.what;
    }
}

TEST_F(ZuListMouseDropTest, FileManagerDropsCarryLocalFiles) {
    rows(3);
    QMimeData data;
    // One local file and one web address: only the first has a local path, so it alone ends up in
    // files.
    data.setUrls({QUrl::fromLocalFile("/music/a b.mp3"), QUrl("https://example.org/x.mp3")});
    ZuListDropItem seen;
    QObject::connect(&list, &ZuList::DropObject, [&](const ZuListDropItem& item) { seen = item; });
    list.DropObjectOn(data, Qt::CopyAction, 5);
    EXPECT_EQ(seen.rawType, "path");
    EXPECT_EQ(seen.files, QStringList{"/music/a b.mp3"});
    EXPECT_EQ(seen.record, 0);
}

TEST_F(ZuListMouseDropTest, TheDropPositionComesFromWhereItLanded) {
    list.isPlaylist = true;
    rows(40);
    list.ScrollPosition = 10;
    // At the very top the row lands before the next track and takes position 1 itself.
    EXPECT_EQ(list.dropPositionAt(1), 1);
    // The gap under the pinned row: the drop goes right after the next track.
    EXPECT_EQ(list.dropPositionAt(list.pitch()), 2);
    // The gap under slot 3, which shows position 13.
    EXPECT_EQ(list.dropPositionAt(3 * list.pitch()), 14);
}

TEST_F(ZuListMouseDropTest, TheInsertLineSkipsGapsBesideTheDraggedRow) {
    list.isPlaylist = true;
    rows(6);
    list.listIndex(true, 3);
    const auto play = ZuListDrag::rowData("play", 3);
    const auto song = ZuListDrag::rowData("song", 3);
    const int p = list.pitch();
    // The result numbers a gap by the slot above it, and 0 means no line. Row 3 is dragged within
    // its own list, so gaps 2 and 3 would both leave it where it is and neither lights up.
    EXPECT_EQ(list.insertPointAt(2 * p, *play), 0);  // above the dragged row
    EXPECT_EQ(list.insertPointAt(3 * p, *play), 0);  // below it
    EXPECT_EQ(list.insertPointAt(4 * p, *play), 4);
    EXPECT_EQ(list.insertPointAt(2 * p, *song), 2);  // library rows: every gap
    EXPECT_EQ(list.insertPointAt(3 * p, *song), 3);
    EXPECT_EQ(list.insertPointAt(190, *song), 6);  // at most after the last row
    // A gap begins to take the pointer a third of a row height above itself. One pixel before that
    // limit nothing lights, one pixel past it gap 1 does.
    EXPECT_EQ(list.insertPointAt(p - list.rowHeight / 3 - 1, *song), 0);
    EXPECT_EQ(list.insertPointAt(p - list.rowHeight / 3 + 1, *song), 1);

    list.setSelected(5, true);  // several selected: only the gap above each is skipped
    // Rows 3 and 5 are now selected. Gap 3 lies under row 3 and opens up, while gap 4 lies above
    // row 5 and closes.
    EXPECT_EQ(list.insertPointAt(3 * p, *play), 3);
    EXPECT_EQ(list.insertPointAt(4 * p, *play), 0);
}

TEST_F(ZuListMouseDropTest, InAScrolledPlaylistTheGapUnderThePinnedRowBelongsToIt) {
    list.isPlaylist = true;
    rows(40);
    list.listIndex(true, 1);  // the pinned next row is the one dragged
    // Set after listIndex(), since moving the cursor can scroll the list. The second half of the
    // test sets it again for the same reason.
    list.ScrollPosition = 10;
    const auto play = ZuListDrag::rowData("play", 1);
    EXPECT_EQ(list.insertPointAt(list.pitch(), *play), 0);
    list.listIndex(true, 12);  // slot 2 shows position 12: the gap under slot 1 is above it
    list.ScrollPosition = 10;
    EXPECT_EQ(list.insertPointAt(list.pitch(), *play), 0);
    // Gap 3 lies between positions 13 and 14, so it does not touch the dragged position 12 and
    // stays open.
    EXPECT_EQ(list.insertPointAt(3 * list.pitch(), *play), 3);
}

TEST_F(ZuListMouseDropTest, BeforeTheFirstPaintNothingDividesByARowHeightOfZero) {
    // Added directly and not through rows(), which paints and would give the list a row height.
    list.addRow(1, false);
    list.addRow(2, false);
    const auto song = ZuListDrag::rowData("song", 1);
    EXPECT_EQ(list.pitch(), 0);
    EXPECT_EQ(list.slotAt(150), 1);
    EXPECT_EQ(list.insertPointAt(150, *song), 0);
    // With no height to measure by, the drop goes after the last of the two rows, to position 3.
    EXPECT_EQ(list.dropPositionAt(150), 3);
    EXPECT_TRUE(list.MouseDown(10, 150, false, 0));
    // Only playlists show an insert line, so the list has to be one for DragOver() to get as far
    // as working out a gap.
    list.isPlaylist = true;
    EXPECT_FALSE(list.DragOver(150, *song));
    EXPECT_EQ(list.lastLitInsertPoint, 0);
}

TEST_F(ZuListMouseDropTest, DragOverMarksPlaylistsOnlyAndScrollsAtTheEdges) {
    rows(40);
    const auto song = ZuListDrag::rowData("song", 3);
    list.DragOver(3 * list.pitch(), *song);
    EXPECT_EQ(list.lastLitInsertPoint, 0);  // a library list shows no insert line
    // The wait grows by 5 ms for each pixel from the edge, plus 1. Here the pointer is 5 pixels
    // above the bottom of 200, which gives 26; further down, 19 pixels below the top gives 96.
    // Direction 1 heads down, 0 up.
    list.DragOver(195, *song);
    EXPECT_TRUE(list.myDragTimer.isActive());
    EXPECT_EQ(list.myDragTimer.interval(), 26);
    EXPECT_EQ(list.dragDirection, 1);
    // Out of both edge bands the scroll has to stop, or the list would run on under a pointer
    // resting in the middle.
    list.DragOver(100, *song);
    EXPECT_FALSE(list.myDragTimer.isActive());
    list.DragOver(19, *song);
    EXPECT_EQ(list.myDragTimer.interval(), 96);
    EXPECT_EQ(list.dragDirection, 0);

    list.isPlaylist = true;
    clock.advance(10);
    list.DragOver(3 * list.pitch(), *song);
    EXPECT_EQ(list.lastLitInsertPoint, 3);
    int exits = 0;
    QObject::connect(&list, &ZuList::DragExit, [&] { ++exits; });
    // Leaving has to undo everything a drag started: it puts the line out, stops the edge scroll
    // and tells the owner once.
    list.DragExitList();
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(list.lastLitInsertPoint, 0);
    EXPECT_FALSE(list.myDragTimer.isActive());
}

// A hand never holds still: the drag moves a little at every step inside the band, and the
// edge scroll once restarted its wait at each move and so never scrolled.
TEST_F(ZuListMouseDropTest, ADragThatKeepsMovingAtTheEdgeKeepsScrolling) {
    rows(40);
    const auto song = ZuListDrag::rowData("song", 3);
    QElapsedTimer elapsed;
    elapsed.start();
    int step = 0;
    // Moves until it has scrolled, however slowly a busy machine runs the scroll's timer.
    while (list.ScrollPosition <= 5 && elapsed.elapsed() < 30000) {
        list.DragOver(list.height() - 2 - (++step % 2), *song);  // 11 or 16 ms a row
        // The scroll's timer fires only while events are processed, and no event loop runs inside
        // this one.
        QCoreApplication::processEvents();
        // Shorter than either wait, so several moves fall within one wait. If a move restarted the
        // timer, it would never run out.
        QThread::msleep(2);
    }
    EXPECT_GT(list.ScrollPosition, 5)
        << "after " << step << " moves in " << elapsed.elapsed() << " ms";
    list.DragExitList();
    EXPECT_FALSE(list.myDragTimer.isActive());
}

// Every step of the edge scroll shows the caption for the row at the edge it heads for;
// at either end the steps change nothing and show nothing.
TEST_F(ZuListMouseDropTest, EachEdgeScrollStepShowsTheCaptionForTheEdgeRow) {
    list.isPlaylist = true;
    rows(40);
    int captions = 0;
    QObject::connect(&list, &ZuList::TimeChange, [&](const QString&) { ++captions; });
    // The furthest the list can scroll: the pending rows less those in view.
    const int last = list.cueCount() - list.rowCount;
    ASSERT_GT(last, 2);
    list.dragDirection = 1;
    // Called directly, so the test needs no real time. The three steps beyond the end must neither
    // move the list nor raise a caption, which leaves exactly one caption for each row scrolled.
    for (int step = 1; step <= last + 3; ++step) list.dragScrollTimerAction();
    EXPECT_EQ(list.ScrollPosition, last);
    EXPECT_EQ(captions, last);
    list.dragDirection = 0;
    captions = 0;
    for (int step = 1; step <= last + 3; ++step) list.dragScrollTimerAction();
    EXPECT_EQ(list.ScrollPosition, 0);
    EXPECT_EQ(captions, last);
}

TEST_F(ZuListMouseDropTest, TheWheelScrollsWithinTheRange) {
    rows(40);
    // Small values do not move one row per unit: 2 moves one row, while 6 below moves six, from 1
    // to 7.
    list.MouseWheel(2);
    EXPECT_EQ(list.ScrollPosition, 1);
    list.MouseWheel(6);
    EXPECT_EQ(list.ScrollPosition, 7);
    // Far more than the rows above; the position stops at 0 and, for the large value after it, at
    // the last full view.
    list.MouseWheel(-100);
    EXPECT_EQ(list.ScrollPosition, 0);
    list.MouseWheel(1000);
    EXPECT_EQ(list.ScrollPosition, 40 - list.rowCount);
}

}  // namespace
