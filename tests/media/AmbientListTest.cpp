// The pane and its lists as the operator meets them: the play switch, totals and layout,
// drops and drags, keys and type-ahead, the repeat pop-up, the track menu, and the search
// filter whose rows stand for rows of the main list.
#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QUrl>

#include "AmbientFixture.h"
#include "controls/ZuBevelHeader.h"
#include "controls/ZuListDrag.h"
#include "controls/ZuPushButton.h"
#include "controls/ZuPushButtonV1.h"
#include "controls/ZuSearchField.h"
#include "controls/ZuSearchHeader.h"
#include "platform/TickClock.h"

namespace {

// A press and release inside the drawn switch, as the operator clicks it.
void click(ZuPushButton& button) {
    button.open();
    QWidget* inner = button.b1();
    QTest::mouseClick(inner, Qt::LeftButton, {}, inner->rect().center());
}

std::unique_ptr<QMimeData> carrying(const char* type, std::int64_t record) {
    return ZuListDrag::rowData(QString::fromLatin1(type), record);
}

TEST_F(AmbientTest, TheSwitchStartsAndStopsAndStaysOffOnAnEmptyList) {
    pane->show();
    click(*pane->playmode());
    EXPECT_FALSE(pane->playmode()->Value());
    EXPECT_TRUE(host.opened.empty());
    rows({"A", "B"});
    pane->Find("B", "");  // the filter shows one row; the full list decides
    click(*pane->playmode());
    EXPECT_TRUE(pane->running());
    EXPECT_EQ(host.opened.size(), 1u);
    click(*pane->playmode());
    EXPECT_FALSE(pane->running());
    EXPECT_EQ(host.cleared, 1);
}

TEST_F(AmbientTest, TotalsLayoutAndDisplay) {
    struct Case {
        QStringList times;
        Index seconds;
    };
    for (const Case& c : {Case{{}, 0}, Case{{"1:30", "2:45"}, 255}, Case{{"1:02:03"}, 3723},
                          Case{{"0:10.5", "0:10.5"}, 21}, Case{{"", "0:05"}, 5}}) {
        pane->avList()->DeleteAllRows();
        for (const QString& t : c.times) pane->avList()->AddRow({"1", "1", "T", "A", t, "1x"});
        EXPECT_EQ(pane->lengthTotalSeconds(), c.seconds) << c.times.join(',').toStdString();
    }
    // The filtered list's rows only, while it shows.
    pane->Find("T", "");
    pane->avListFiltered()->RemoveRow(0);
    EXPECT_EQ(pane->listVisible(), pane->avListFiltered());
    EXPECT_EQ(pane->lengthTotalSeconds(), 5);
    pane->avListFiltered()->hide();
    EXPECT_EQ(pane->listVisible(), pane->avList());

    pane->show();
    pane->resize(640, 300);
    EXPECT_EQ(pane->header()->geometry(), QRect(0, 0, 640, 24));
    const QRect options = pane->NowPlayingOptions()->geometry();
    EXPECT_EQ(pane->Footer()->width() - options.right() - 1, 8);
    EXPECT_EQ(pane->playmode()->x(), 7);
    EXPECT_EQ(pane->avList()->geometry(), QRect(0, 24, 640, 252));

    pane->updateDisplay();
    EXPECT_EQ(pane->avList()->font().pointSize(), 17);
}

TEST_F(AmbientTest, DropsInsertWhereThePointerIsAndBringTheDraggedSelection) {
    rows({"A", "B", "C", "D", "E"});
    AmbientListBox& list = *pane->avList();
    list.setRowHeight(18);
    list.setScrollPosition(0);
    EXPECT_EQ(list.dropIndexAt(3 * 18 + 5), 3);
    EXPECT_EQ(list.dropIndexAt(3 * 18 + 14), 4);
    EXPECT_EQ(list.dropIndexAt(40 * 18), 5);

    // Three rows selected in the playlist, dragged by one of them: all three, in order.
    const Index x = track("X", "P", "1:00"), y = track("Y", "P", "1:00"),
                z = track("Z", "P", "1:00");
    host.multiSelect = {x, y, z};
    const auto dragged = carrying("play", y);
    pane->list_DropObject(list, *dragged);  // no drop position yet: the top
    EXPECT_EQ(titles().mid(0, 3), QStringList({"X", "Y", "Z"}));
    EXPECT_TRUE(list.Selected(0) && list.Selected(1) && list.Selected(2));
    EXPECT_FALSE(list.Selected(3));
    EXPECT_EQ(positions(), QStringList({"1", "2", "3", "4", "5", "6", "7", "8"}));

    // A library row that is not part of that selection brings only itself.
    const Index w = track("W", "L", "1:00");
    pane->list_DropObject(list, *carrying("song", w));
    EXPECT_EQ(pane->avList()->RowCount(), 9);
    EXPECT_EQ(titles().front(), "W");
    // A record the library does not hold brings nothing.
    pane->list_DropObject(list, *carrying("song", 9999));
    EXPECT_EQ(pane->avList()->RowCount(), 9);
}

TEST_F(AmbientTest, DroppedFilesResolveOrStopTheDropWithTheirName) {
    const Index a = track("FileA", "F", "1:00"), b = track("FileB", "F", "1:00");
    host.locations["/m/a.mov"] = a;
    host.locations["/m/b.mov"] = b;
    QMimeData files;
    files.setUrls({QUrl::fromLocalFile("/m/a.mov"), QUrl::fromLocalFile("/m/b.mov"),
                   QUrl::fromLocalFile("/m/Caf%C3%A9 clip.mov"), QUrl::fromLocalFile("/m/a.mov")});
    pane->list_DropObject(*pane->avList(), files);
    // Each at the same index, so in reverse; the unknown one ends the drop with its name.
    EXPECT_EQ(titles(), QStringList({"FileB", "FileA"}));
    EXPECT_EQ(positions(), QStringList({"1", "2"}));
    ASSERT_EQ(alerts.messages.size(), 1);
    EXPECT_TRUE(alerts.messages[0].endsWith(QStringLiteral(" \u201CCaf\u00E9 clip.mov\u201D.")))
        << alerts.messages[0].toStdString();

    // The filtered list takes no tracks from elsewhere.
    pane->Find("File", "");
    pane->list_DropObject(*pane->avListFiltered(), *carrying("song", a));
    EXPECT_EQ(pane->avList()->RowCount(), 2);
}

TEST_F(AmbientTest, KeysStartStopDeleteAndTypeAhead) {
    platform::ManualTickClock clock(1000);
    rows({"Alpha", "Beach", "Bear"});
    AmbientListBox& list = *pane->avList();
    list.setListIndex(1);
    EXPECT_TRUE(pane->list_KeyDown(list, "\r"));
    EXPECT_TRUE(pane->running());
    EXPECT_EQ(pane->cuePos, 1);
    EXPECT_TRUE(pane->list_KeyDown(list, QString(QChar(3))));  // Enter on the playing row
    EXPECT_FALSE(pane->running());
    list.setListIndex(-1);
    pane->list_KeyDown(list, "\r");  // no selection: nothing plays
    EXPECT_FALSE(pane->running());
    EXPECT_FALSE(pane->list_KeyDown(list, QString(QChar(30))));  // arrows stay the list's

    // Type-ahead over title, artist, time and count; a pause of a second starts anew.
    list.setListIndex(0);
    pane->list_KeyDown(list, " ");
    EXPECT_EQ(host.previews, 1);
    clock.advance(61);
    for (const char* k : {"b", "E", "a", "r"}) {
        pane->list_KeyDown(list, k);
        clock.advance(20);
    }
    EXPECT_EQ(list.ListIndex(), 2);
    pane->list_KeyDown(list, " ");  // within the second: part of the text
    EXPECT_EQ(host.previews, 1);
    clock.advance(61);
    pane->list_KeyDown(list, "a");
    EXPECT_EQ(list.ListIndex(), 0);

    list.setListIndex(1);
    EXPECT_TRUE(pane->list_KeyDown(list, QString(QChar(127))));
    EXPECT_EQ(titles(), QStringList({"Alpha", "Bear"}));
    EXPECT_TRUE(pane->list_KeyDown(list, QString(QChar(8))));
    EXPECT_EQ(titles(), QStringList({"Bear"}));
}

TEST_F(AmbientTest, RepeatPopUpDragsSelectionFocusAndTheTrackMenu) {
    const std::vector<Index> r = rows({"A", "B"});
    AmbientListBox& list = *pane->avList();
    std::optional<QString> answer = QStringLiteral("10x");
    QStringList offered;
    pane->popUpRepeatMenu = [&](QMenu& menu) {
        for (QAction* a : menu.actions()) offered << a->text();
        return answer;
    };
    EXPECT_FALSE(pane->list_CellClick(list, 0, Pane::TitleCell));
    EXPECT_TRUE(pane->list_CellClick(list, 0, Pane::RepeatCell));
    EXPECT_EQ(offered, Pane::repeatCounts());
    EXPECT_EQ(offered.size(), 9);
    answer.reset();
    EXPECT_TRUE(pane->list_CellClick(list, 1, Pane::RepeatCell));
    EXPECT_EQ(column(list, Pane::RepeatCell), QStringList({"10x", "1x"}));

    QMimeData out;
    EXPECT_TRUE(pane->list_DragRow(list, out, 1));
    EXPECT_EQ(out.data(ZuListDrag::mimeType("avpl")), QByteArray::number(r[1]));
    list.setCell(0, Pane::RecordCell, "0");
    QMimeData none;
    EXPECT_FALSE(pane->list_DragRow(list, none, 0));

    EXPECT_FALSE(pane->list_ConstructContextualMenu(list));  // nothing selected
    QStringList entries;
    pane->popUpTrackMenu = [&](QMenu& menu) {
        for (QAction* a : menu.actions())
            if (a->isVisible()) entries << a->objectName();
    };
    list.setListIndex(1);
    EXPECT_EQ(host.selected, r[1]);
    EXPECT_TRUE(pane->list_ConstructContextualMenu(list));
    EXPECT_FALSE(entries.contains("TrackInsertBreak"));
    EXPECT_FALSE(entries.contains("TrackRemovefromPlaylist"));
    EXPECT_FALSE(entries.contains("TrackMenuSeparatorInsertBreak"));
    const QStringList offeredForEveryRow = {"TrackEdit",
                                            "TrackPreview",
                                            "TrackNoteRequest",
                                            "TrackEditCategories",
                                            "TrackShowHistory",
                                            "TrackShowFile",
                                            "TrackMenuSeparator",
                                            "TrackRemovefromRequests",
                                            "TrackRemovefromLibrary"};
    EXPECT_EQ(entries, offeredForEveryRow);
    // A stream's row, whose address ends in "/" and so names no file, offers the same.
    db->filepath(r[1], 0, QStringLiteral("http://127.0.0.1:8000/"));
    entries.clear();
    EXPECT_TRUE(pane->list_ConstructContextualMenu(list));
    EXPECT_EQ(entries, offeredForEveryRow);

    pane->list_GotFocus(list);
    EXPECT_EQ(host.focused, 1);
    EXPECT_TRUE(pane->playmode()->Default());
    pane->list_LostFocus(list);
    EXPECT_FALSE(pane->playmode()->Default());
}

TEST_F(AmbientTest, TheListsOrderPositionsAndTimesAsNumbers) {
    struct Case {
        const char* a;
        const char* b;
        int column;
        std::optional<int> order;
    };
    for (const Case& c :
         {Case{"2", "10", Pane::PositionCell, -1}, Case{"12>", "12", 1, 0},
          Case{"10:00", "9:59", Pane::TimeCell, 1}, Case{"b", "a", Pane::TitleCell, std::nullopt}})
        EXPECT_EQ(Pane::compareCells(c.a, c.b, c.column), c.order) << c.a << " " << c.b;
}

TEST_F(AmbientTest, TheFilterSearchesByModeAndShrinksInPlace) {
    const Index a = track("Rain", "Storm", "2:00");
    const Index b = track("Storm Front", "Calm", "1:00");
    const Index c = track("Sun", "Bright", "3:20");
    for (Index r : {a, b, c}) pane->AddRow(r, false);
    for (int i = 0; i < 10; ++i) pane->AddRow(track("Pad", "Pad", "0:01"), false);  // row 12 exists
    pane->avList()->setCell(2, Pane::RepeatCell, "25x");
    struct Case {
        const char* text;
        const char* mode;
        QStringList found;
    };
    for (const Case& k :
         {Case{"storm", "Titles", {"Storm Front"}}, Case{"STORM", "artists", {"Rain"}},
          Case{"storm", "Filter List", {"Rain", "Storm Front"}},
          Case{"2", "", {"Rain", "Storm Front", "Sun", "Pad"}},  // 2:00, row 2, 25x, row 12
          Case{" front", "", {"Storm Front"}}, Case{"zzz", "", {}}}) {
        pane->Find(k.text, k.mode);
        EXPECT_EQ(column(*pane->avListFiltered(), Pane::TitleCell), k.found) << k.text;
        EXPECT_TRUE(pane->avList()->isHidden());
    }
    pane->Find("", "");
    EXPECT_FALSE(pane->avList()->isHidden());
    EXPECT_TRUE(pane->avListFiltered()->isHidden());

    // Refined while shown: the list keeps its place and size.
    pane->Find("s", "");
    const QRect at = pane->avListFiltered()->geometry();
    pane->avList()->setGeometry(5, 5, 50, 50);
    pane->Find("st", "");
    EXPECT_EQ(pane->avListFiltered()->geometry(), at);
}

TEST_F(AmbientTest, FilteredRowsActOnTheirRowsOfTheMainList) {
    rows({"Sea A", "Hill", "Sea B", "Sea C"});
    pane->Find("Sea", "");
    AmbientListBox& f = *pane->avListFiltered();
    ASSERT_EQ(f.RowCount(), 3);
    selectRows(f, {0, 2});
    EXPECT_TRUE(pane->avList()->Selected(0));
    EXPECT_FALSE(pane->avList()->Selected(1));
    EXPECT_FALSE(pane->avList()->Selected(2));
    EXPECT_TRUE(pane->avList()->Selected(3));

    pane->popUpRepeatMenu = [](QMenu&) { return std::optional<QString>("10x"); };
    pane->list_CellClick(f, 1, Pane::RepeatCell);
    EXPECT_EQ(f.Cell(1, Pane::RepeatCell), "10x");
    EXPECT_EQ(pane->avList()->Cell(2, Pane::RepeatCell), "10x");

    f.setListIndex(1);
    pane->list_KeyDown(f, "\r");
    EXPECT_EQ(pane->cuePos, 2);
    EXPECT_TRUE(pane->running());
    f.setListIndex(1);
    pane->list_KeyDown(f, "\r");
    EXPECT_FALSE(pane->running());

    // Deleting in the view: the view is found again, so every row still names its own.
    f.setListIndex(0);
    pane->list_KeyDown(f, QString(QChar(8)));
    EXPECT_EQ(titles(), QStringList({"Hill", "Sea B", "Sea C"}));
    ASSERT_EQ(f.RowCount(), 2);
    f.setListIndex(1);
    pane->list_DoubleClick(f);
    EXPECT_EQ(pane->avList()->Cell(pane->cuePos, Pane::TitleCell), "Sea C");

    // A row added to the list shows in the view at once, and the view's selection is the
    // list's: the row standing for "Sea B" is selected, and no other.
    pane->header()->search()->input()->setText("Sea");  // as the operator typed it
    pane->Find("Sea", "");
    selectRows(*pane->avList(), {1});  // Sea B
    pane->AddRow(track("Sea A2", "Hill", "1:00"), false);
    ASSERT_EQ(column(f, Pane::TitleCell), QStringList({"Sea B", "Sea C", "Sea A2"}));
    EXPECT_TRUE(f.Selected(0));
    EXPECT_FALSE(f.Selected(1));
    EXPECT_FALSE(f.Selected(2));

    // Tab in the search field goes to the list that shows; the header's close shows the
    // playlist pane.
    emit pane->header()->Action();
    EXPECT_EQ(host.paneClosed, 1);
}

}  // namespace
