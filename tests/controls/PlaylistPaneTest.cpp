// The playlist pane: its caption, the footer's count and time text, the row-layout button,
// the warning sign and its report, the filter with its mapping back to the source rows
// (also after rows moved or went away), the selection it publishes to the main window and
// the drop action a drag announces.
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QMenu>
#include <QMimeData>
#include <map>

#include "FakeRecords.h"
#include "controls/PlaylistPaneHost.h"
#include "controls/SkinColor.h"
#include "controls/ZuBevelHeader.h"
#include "controls/ZuButton.h"
#include "controls/ZuLabelColor.h"
#include "controls/ZuSearchHeader.h"
#include "controls/cPlaylistControl.h"
#include "core/TR.h"
#include "core/encodedecode_state.h"

namespace {

// Records by number: title key, artist key, album key, year, categories, BPM, notes.
class FakeFields : public PlaylistFilter::Fields {
  public:
    // Keyed by record number. The position in the array is the index that field() is asked for, in
    // the order named above: 0 is the title key, 3 the year, 6 the notes.
    std::map<PlaylistFilter::Index, std::array<QString, 7>> records;
    // A record that is not in the map, such as the -1 of a break row, yields an empty string, so
    // no search text is found in it. The index must lie between 0 and 6.
    QString field(int index, PlaylistFilter::Index record) override {
        auto found = records.find(record);
        return found == records.end() ? QString() : found->second[static_cast<size_t>(index)];
    }
};

// Plays the main window's part for the pane: it counts or keeps what the pane reports and answers
// its questions from plain fields that a test sets first. Calls not overridden here fall back to
// the defaults.
struct CountingHost : PlaylistPaneHostDefaults {
    int refreshes = 0;
    bool requests = false;
    bool leftPane = false;
    cPlaylistControl* listToSort = nullptr;
    std::vector<bool> menus;  // true: the playlist sort menu
    void refreshButtons() override { ++refreshes; }
    bool requestsViewOn() override { return requests; }
    bool isLeftPane(const cPlaylistControl*) override { return leftPane; }
    void setListToSort(cPlaylistControl* pane) override { listToSort = pane; }
    // Keeps which kind of menu was asked for and reports it as shown, so a test can check the
    // choice without a real menu waiting for input.
    bool popUpSortMenu(cPlaylistControl*, bool playlistMenu, QPoint) override {
        menus.push_back(playlistMenu);
        return true;
    }
};

// An empty text stands for a closed window, which is why closing clears it. The counter tells a
// close from a window that never held a report.
struct FakeReportWindow : PaneReportWindow {
    QString shown;
    int closes = 0;
    QString text() override { return shown; }
    void showReport(const QString& text) override { shown = text; }
    void closeReport() override {
        shown.clear();
        ++closes;
    }
};

// The members' order matters: they are built from top to bottom and destroyed in reverse. The host
// is thus installed before the pane exists and stays until the pane is gone, and the two list
// references can only be bound after the pane.
class PaneTest : public ::testing::Test {
  protected:
    FakeFields fields;
    CountingHost host;
    ScopedSeam<PlaylistPaneHost> hostInstalled{&host};
    cPlaylistControl pane;
    PaneList& list = *pane.list();
    PaneList& filtered = *pane.listFiltered();

    void SetUp() override {
        pane.filterFields = &fields;
        // Records 1..8; rows hold them in order.
        fields.records = {
            {1, {"Love Me Do", "Beatles", "Please", "1963", "Pop", "120.0", ""}},
            {2, {"Endless Love", "Ross", "Endless", "1981", "Soul", "98.0", ""}},
            {3, {"Cafe Del Mar", "Energy 52", "Cafe", "1993", "Trance", "132.0", "love it"}},
            {4, {"Blue", "Love Inc", "Blue", "1999", "Dance", "128.0", ""}},
            {5, {"Lovely Day", "Withers", "Menagerie", "1977", "Soul", "97.0", ""}},
            {6, {"Crazy", "Gnarls", "St Elsewhere", "2006", "Pop", "112.0", ""}},
            {7, {"Love Shack", "B-52s", "Cosmic", "1989", "Pop", "134.0", ""}},
            {8, {"Ocean", "Love", "Forever", "1967", "Rock", "100.0", ""}},
        };
        // Rows count from 1, so row r holds record r at the start. Expected values can be read as
        // either until a test moves, removes or adds rows.
        for (int r = 1; r <= 8; ++r) list.addRow(r, false);
    }
    // Writes the fields directly, with no event. A filter that already exists would not hear of
    // the new cue point, so the tests call this before Find.
    void makePlaylist(int cueOffset) {
        list.isPlaylist = true;
        list.cueOffset = cueOffset;
    }
    std::vector<PaneList::Index> filteredRecords() {
        std::vector<PaneList::Index> out;
        for (int r = 1; r <= filtered.listCount; ++r) out.push_back(filtered.rowRecord(r));
        return out;
    }
    // Takes the row out of the three parallel vectors at the same index and lowers the count with
    // them; changing just one would pair a row with another row's selection or meta. Slot 0 comes
    // before row 1, hence no "row - 1". No event is sent, so a shown filter keeps its old source
    // rows.
    void removeRow(int row) {
        list.listRecords.erase(list.listRecords.begin() + row);
        list.rowMetaRaw.erase(list.rowMetaRaw.begin() + row);
        list.selectedRows.erase(list.selectedRows.begin() + row);
        --list.listCount;
    }
    // Clicks filtered row `row` alone, as the list does, and lets the pane mirror it.
    void selectFiltered(int row) {
        // setSelected adds to a selection and does not replace it, so the other rows are cleared
        // first. Draw is the step after which the source list shows the filter's selection.
        for (int r = 1; r <= filtered.listCount; ++r) filtered.setSelected(r, false);
        filtered.setSelected(row, true);
        filtered.Draw();
    }
};

}  // namespace

// In a playlist the category and the sort have no place in the caption. In a library a category
// replaces the view's name, in quotes, and the sort follows after a blank; with no view name that
// blank remains, as in " Artist".
TEST_F(PaneTest, CaptionComposesViewPlaylistCategoryAndSort) {
    const struct {
        bool playlist;
        const char *view, *playlistName, *category, *sort, *caption;
    } cases[] = {
        {true, "Playlist", "", "", "", "Playlist"},
        {true, "Playlist", "Morning", "", "", "Playlist: Morning"},
        {true, "", "Morning", "", "", "Morning"},
        {true, "Playlist", "", "Jazz", "Artist", "Playlist"},
        {false, "Library", "", "", "", "Library"},
        {false, "Library", "", "", "Artist", "Library Artist"},
        {false, "Library", "", "Jazz", "", "“Jazz”"},
        {false, "Library", "", "Jazz", "Artist", "“Jazz” Artist"},
        {false, "", "", "", "Artist", " Artist"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        // Each case writes all five inputs, so nothing is left over from the case before. The
        // list's kind is a plain field, set first so that the setters after it compose the caption
        // for the right kind.
        list.isPlaylist = c.playlist;
        pane.setPlaylistName(QString::fromUtf8(c.playlistName));
        pane.setCategoryName(QString::fromUtf8(c.category));
        pane.SortOrder(QString::fromUtf8(c.sort));
        pane.setViewName(QString::fromUtf8(c.view));
        EXPECT_EQ(pane.header()->Caption(), QString::fromUtf8(c.caption));
    }
    // The last case's sort name was given to the pane alone, yet the filtered list must hold it as
    // well.
    EXPECT_EQ(filtered.sortOrder, QStringLiteral("Artist"));
}

// The view is recognised by its translated name whatever its case: one name is passed in capitals,
// the other in small letters. An ordinary view must take the button away again.
TEST_F(PaneTest, OnlyTheRequestsAndDuplicatesViewsShowTheCloseButton) {
    pane.setViewName(TR::TRRequests().toUpper());
    EXPECT_TRUE(pane.header()->closeButton());
    pane.setViewName(TR::TRDuplicates().toLower());
    EXPECT_TRUE(pane.header()->closeButton());
    pane.setViewName(TR::TRLibrary());
    EXPECT_FALSE(pane.header()->closeButton());
}

// Only a count of 1 takes the singular; 0 is "0 items". A time that brings its own comma is
// appended as it is, while "0:00" gets ", " put before it, giving "3 items, 0:00".
TEST_F(PaneTest, FooterShowsTheVisibleListsCountAndTime) {
    const struct {
        int count;
        const char *time, *caption;
    } cases[] = {{1, "", "1 item"},
                 {0, "", "0 items"},
                 {12, ", 47:10", "12 items, 47:10"},
                 {3, "0:00", "3 items, 0:00"}};
    for (const auto& c : cases) {
        // A new count asks the list for its time anew; the list's answer comes after it.
        pane.list_CountChanged(c.count);
        pane.list_TimeChange(&list, QString::fromLatin1(c.time));
        EXPECT_EQ(pane.footer()->caption, QString::fromLatin1(c.caption));
    }
    // The list that is not on show does not reach the footer.
    pane.listFiltered_CountChanged(99);
    pane.list_TimeChange(&filtered, QStringLiteral(", 9:99"));
    EXPECT_EQ(pane.footer()->caption, QStringLiteral("3 items, 0:00"));
}

// The footer once kept "9 minutes ... in 8m 50s" while the cue point moved on and the
// pending rows went from 19 to 9: the count came with CountChanged, the time never did.
TEST_F(PaneTest, FooterTimeFollowsTheCountWhenTheCueMovesOn) {
    FakeRecords records{100};
    list.library = &records;
    list.isPlaylist = true;
    // Removes the eight rows from SetUp, so that the count is 19 and row r again holds record r.
    list.deleteAllRows(false);
    for (int r = 1; r <= 19; ++r) list.addRow(r, false);
    list.Draw();
    const QString before = pane.footer()->caption;
    ASSERT_TRUE(before.startsWith(QStringLiteral("19 items, "))) << before.toStdString();
    // Ten tracks played: the cue point moves on and the total loses their lengths.
    for (int played = 1; played <= 10; ++played) {
        // Moves the cue point by hand, one played row at a time, and takes that record's length
        // off the total. After ten steps 19 - 10 = 9 rows are pending. Nothing reaches the footer
        // until the Draw below.
        ++list.cueOffset;
        list.lengthInSeconds -= records.lengthSeconds(played);
    }
    list.Draw();
    const QString after = pane.footer()->caption;
    EXPECT_TRUE(after.startsWith(QStringLiteral("9 items, "))) << after.toStdString();
    list.TotalTimeDisplay(-1, false);
    EXPECT_EQ(pane.footer()->caption, after);  // the caption is the list's time of now
    // Cuts "9 " and "19 " off the front, leaving "items, ..." in both. The comparison is therefore
    // about the times alone; the whole captions would differ by their counts even with a stale
    // time.
    EXPECT_NE(after.mid(2), before.mid(3));
}

TEST_F(PaneTest, RowLayoutButtonCyclesBothListsTogether) {
    EXPECT_EQ(pane.rowsDisplayedPlist()->pdf, QStringLiteral("iRowsDisplayed2"));
    // Puts the two lists out of step. Advancing each from its own layout would take the filtered
    // list from 2 to 0 while the full list goes from 0 to 1; both must take the full list's next
    // layout.
    filtered.mode = 2;
    const int modes[] = {1, 2, 0, 1};
    for (int expected : modes) {
        pane.rowsDisplayedPlist_MouseUp();
        EXPECT_EQ(list.mode, expected);
        EXPECT_EQ(filtered.mode, expected);
        EXPECT_EQ(pane.rowsDisplayedPlist()->pdf, cPlaylistControl::rowsIconOf(expected));
    }
}

// The sign lies over the progress wheel, one pixel further left and two higher, at 22 by 20. An
// empty report hides it.
TEST_F(PaneTest, ReportTextShowsTheSignOverTheWheel) {
    pane.setReportText(QStringLiteral("3 tracks were not found"));
    const QWidget* sign = pane.ReportWarning();
    EXPECT_FALSE(sign->isHidden());
    EXPECT_EQ(pane.ReportWarning()->text(), QStringLiteral("⚠"));
    EXPECT_EQ(sign->geometry(),
              QRect(pane.ProgressWheel1()->x() - 1, pane.ProgressWheel1()->y() - 2, 22, 20));
    pane.setReportText(QString());
    EXPECT_TRUE(sign->isHidden());
}

// The click is a toggle decided by the window's text: empty means show the report, any text means
// close. The second click finds "report A" still there and closes it.
TEST_F(PaneTest, TheSignShowsItsReportInAnEmptyWindowAndClosesAWindowWithAnyText) {
    FakeReportWindow window;
    ScopedSeam<PaneReportWindow> installed(&window);
    pane.setReportText(QStringLiteral("report A"));
    pane.ReportWarning_MouseUp();
    EXPECT_EQ(window.shown, QStringLiteral("report A"));
    pane.ReportWarning_MouseUp();
    EXPECT_EQ(window.closes, 1);
    // Another part's report in the window is closed, not replaced.
    window.shown = QStringLiteral("someone else's report");
    pane.ReportWarning_MouseUp();
    EXPECT_EQ(window.closes, 2);
    EXPECT_TRUE(window.shown.isEmpty());
    // A label showing other text (the loader's progress) opens nothing.
    window.shown.clear();
    // The sign and the progress share one label, so the click must look at what the label shows
    // now. A report is still set here, but without the "⚠" it must not open.
    pane.ReportWarning()->setText(QStringLiteral("12 %"));
    pane.ReportWarning_MouseUp();
    EXPECT_TRUE(window.shown.isEmpty());
}

TEST_F(PaneTest, TheProgressWheelTakesTheLookOfTheFooterUnderIt) {
    // The version and the list font colour belong to the whole process, not to the fixture. Both
    // are saved here and put back at the end, or later tests would run with this test's values.
    const double version = encodedecode::macOSVersion();
    encodedecode::setmacOSVersion(encodedecode::kSystemVersion);
    const SkinColor::Color font = SkinColor::ListFontColor();
    struct Case {
        SkinColor::Color font;
        bool lightLook;
    };
    // Lightness runs from 0 to 255, so 128 parts light from dark. The font 0xB2B7C2 has a
    // lightness of 186 and goes with a light wheel background, 0x404040 has 64 and goes with a
    // dark one. The colour is set before updateColors, which has to carry it to the wheel.
    for (const Case c : {Case{0xB2B7C2, true}, Case{0x404040, false}}) {
        SkinColor::setListFontColor(c.font);
        pane.updateColors();
        const int lightness = pane.ProgressWheel1()->palette().color(QPalette::Window).lightness();
        EXPECT_EQ(lightness > 128, c.lightLook) << std::hex << c.font;
    }
    SkinColor::setListFontColor(font);
    encodedecode::setmacOSVersion(version);
}

// With the cue point after row 3, the search starts at row 4: "Love Me Do" and "Endless Love"
// match by title but are left out. Row 7 is selected beforehand so that the copied selection has
// something to show. Mode names are matched without regard to case, and an empty mode acts like
// "Filter List".
TEST_F(PaneTest, FilterCopiesMatchingPendingRowsWithTheirSourceRow) {
    makePlaylist(3);
    list.setSelected(7, true);
    const struct {
        const char *text, *mode;
        std::vector<PaneList::Index> records;
    } cases[] = {
        {"love", "Titles", {5, 7}},             // rows 1 to 3 lie before the cue point
        {"love ", "Titles", {7}},               // "Love Shack"
        {"day ", "titles", {5}},                // the appended blank ends "Lovely Day"
        {"love", "", {4, 5, 7, 8}},             // all fields: artists too
        {"love", "Filter List", {4, 5, 7, 8}},  //
        {"1999", "Years", {4}},                 //
        {"128", "BPMs", {4}},                   // "128.0"
        {"café", "Albums", {}},                 // only row 3 has it, before the cue point
        {"zzz", "", {}},                        // nothing matches: shown empty
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " / " + c.mode);
        pane.Find(QString::fromUtf8(c.text), QString::fromLatin1(c.mode));
        EXPECT_TRUE(pane.listFilteredVisible());
        EXPECT_EQ(pane.listVisible(), &filtered);
        EXPECT_EQ(filteredRecords(), c.records);
        for (int r = 1; r <= filtered.listCount; ++r) {
            // Each filtered row keeps its source row's number as text in its meta. For "love" in
            // "Titles" the second row holds "7": source row 7 has the same record, 7, and both are
            // selected.
            const int source = filtered.rowMetaRaw[static_cast<size_t>(r)].toInt();
            EXPECT_EQ(list.rowRecord(source), filtered.rowRecord(r));
            EXPECT_EQ(filtered.Selected(r), list.Selected(source));
        }
    }
}

// With the cue point at 0 row 3 is searched too, and "café" finds "Cafe Del Mar" there.
TEST_F(PaneTest, AccentsInTheSearchTextAreIgnored) {
    makePlaylist(0);
    pane.Find(QStringLiteral("café"), QStringLiteral("Titles"));
    EXPECT_EQ(filteredRecords(), (std::vector<PaneList::Index>{3}));
}

TEST_F(PaneTest, AnEmptyTextReturnsToTheFullList) {
    makePlaylist(0);
    int counts = 0;
    // Connected before the first search, so it counts over both calls. The full list has to
    // announce its count when it returns, because the footer shows the count of the list on show.
    QObject::connect(&list, &PaneList::CountChanged, [&] { ++counts; });
    pane.Find(QStringLiteral("love"), QString());
    pane.Find(QString(), QString());
    EXPECT_FALSE(pane.listFilteredVisible());
    EXPECT_EQ(pane.listVisible(), &list);
    EXPECT_GE(counts, 1);
}

// The list is a library here, as makePlaylist has not been called yet. A single field such as
// "Artists" is filtered in the pane itself; the whole-library mode and an empty mode hide the
// filter and pass the text on through FindChange.
TEST_F(PaneTest, ALibraryPaneHandsWholeLibrarySearchesToItsOwner) {
    QStringList asked;
    QObject::connect(&pane, &cPlaylistControl::FindChange,
                     [&](const QString& text) { asked << text; });
    pane.Find(QStringLiteral("love"), QStringLiteral("Artists"));
    EXPECT_EQ(filteredRecords(), (std::vector<PaneList::Index>{4, 8}));
    pane.Find(QStringLiteral("abc"), TR::TRSearch() + QStringLiteral(" All"));
    EXPECT_FALSE(pane.listFilteredVisible());
    pane.Find(QStringLiteral("abc"), QString());
    EXPECT_EQ(asked, (QStringList{QStringLiteral("abc"), QStringLiteral("abc")}));
    // A playlist pane filters even with the whole-library mode.
    makePlaylist(0);
    pane.Find(QStringLiteral("love"), TR::TRSearch() + QStringLiteral(" All"));
    EXPECT_TRUE(pane.listFilteredVisible());
}

TEST_F(PaneTest, ARefreshRepeatsThisPanesSearchAndKeepsTheScroll) {
    makePlaylist(0);
    pane.Find(QStringLiteral("love"), QStringLiteral("Titles"));
    filtered.ScrollPosition = 2;
    // The new row is row 9 and holds record 5 a second time. The filter works by row, so the
    // record appears twice in the result, the second time at the end.
    list.addRow(5, false);  // another "Lovely Day"
    // The mode "refresh" makes the empty text mean "search again as before"; with another mode, an
    // empty text would return to the full list.
    pane.Find(QString(), QStringLiteral("refresh"));
    EXPECT_EQ(filteredRecords(), (std::vector<PaneList::Index>{1, 2, 5, 7, 5}));
    EXPECT_EQ(filtered.ScrollPosition, 2);
}

// The filter's selection replaces the source's and is not added to it: row 1 loses its selection
// although the filter does not contain it. Filtered rows 2 and 4 stand for source rows 4 and 7,
// and the cursor ends on row 7.
TEST_F(PaneTest, SelectingInTheFilterSelectsExactlyTheSourceRows) {
    makePlaylist(2);
    list.setSelected(1, true);  // a played row
    list.setSelected(4, true);
    pane.Find(QStringLiteral("love"), QString());  // rows 3 (its notes), 4, 5, 7, 8
    filtered.setSelected(2, true);
    filtered.setSelected(4, true);
    filtered.Draw();
    std::vector<int> selected;
    for (int r = 1; r <= list.listCount; ++r)
        if (list.Selected(r)) selected.push_back(r);
    EXPECT_EQ(selected, (std::vector<int>{4, 7}));
    EXPECT_EQ(list.selectedRow, 7);
}

TEST_F(PaneTest, TheFilterFollowsItsRowsWhenListMovesThemSilently) {
    makePlaylist(0);
    pane.Find(QStringLiteral("love"), QStringLiteral("Titles"));  // rows 1, 2, 5, 7
    // Row 7 ("Love Shack") moves to the top with no event, step by step as a move does.
    for (int r = 7; r > 1; --r) list.swapRow(r, r - 1);
    selectFiltered(4);
    EXPECT_EQ(list.selectedRow, 1);
    EXPECT_EQ(list.rowRecord(list.selectedRow), 7);
    EXPECT_FALSE(list.Selected(7));  // the track that slid into row 7 stays unselected
    EXPECT_EQ(filtered.rowMetaRaw[4], QStringLiteral("1"));
}

TEST_F(PaneTest, ARemovedSourceRowSelectsNothing) {
    makePlaylist(0);
    pane.Find(QStringLiteral("love"), QStringLiteral("Titles"));  // rows 1, 2, 5, 7
    // Row 5 goes away without an event: the rows below move up one.
    removeRow(5);
    selectFiltered(3);
    for (int r = 1; r <= list.listCount; ++r) EXPECT_FALSE(list.Selected(r)) << r;
    // With the event, the filter is rebuilt from the rows as they are.
    removeRow(1);
    // Sets the cue count to the value it already has; the call serves as the event. The list now
    // holds records 2, 3, 4, 6, 7 and 8, of which 2 and 7 match by title.
    list.setCueCount(0);
    EXPECT_EQ(filteredRecords(), (std::vector<PaneList::Index>{2, 7}));
    selectFiltered(2);
    EXPECT_EQ(list.rowRecord(list.selectedRow), 7);
}

// ksel names the pane that had the focus last and kselIndex is this pane's own number. The pane
// may write its selection to the shared state only while the two are equal.
TEST_F(PaneTest, SelectionIsPublishedOnlyByTheLastFocusedPane) {
    makePlaylist(0);
    PaneSelection& state = host.selection();
    pane.kselIndex = 2;
    state = {};
    state.ksel = 1;  // the other pane had the focus last
    state.currentSelectedRecordRaw = 77;

    // Gaining the focus with nothing selected.
    pane.list_GotFocus(&list);
    EXPECT_EQ(state.ksel, 2);
    EXPECT_EQ(state.multiSelectList, nullptr);
    EXPECT_EQ(state.currentSelectedRecord, 0);
    EXPECT_EQ(state.currentSelectedRecordRaw, 77);  // gaining the focus leaves it
    pane.list_LostFocus();

    // Hands the focus back to the other pane. Selecting and drawing here must then leave the
    // shared selection alone.
    state.ksel = 1;
    list.setSelected(3, true);
    list.Draw();
    EXPECT_EQ(state.currentSelectedRecord, 0);
    EXPECT_EQ(state.multiSelectList, nullptr);
    EXPECT_GE(host.refreshes, 1);

    state.ksel = 2;
    list.setSelected(3, false);
    list.addRow(-1, false);  // a break row
    list.setSelected(9, true);
    list.Draw();
    // A break row has no track behind it: the plain field stays 0, while the raw one carries the
    // row's -1. The list is still published as the source of the selection until the focus goes.
    EXPECT_EQ(state.currentSelectedRecord, 0);
    EXPECT_EQ(state.currentSelectedRecordRaw, -1);
    EXPECT_EQ(state.multiSelectList, &list);
    pane.list_LostFocus();
    EXPECT_EQ(state.multiSelectList, nullptr);
}

// Over the queue its own rows are ignored and library rows are copied. Over the library, queue and
// ambient rows are moved out of their list, but the requests view only copies queue rows. A type
// without a rule is ignored.
TEST_F(PaneTest, DragsAnnounceWhatADropWillDo) {
    auto drag = [](const char* type) {
        auto* data = new QMimeData;
        data->setData(QStringLiteral("application/x-kelvara-") + QLatin1String(type), "1");
        return std::unique_ptr<QMimeData>(data);
    };
    const struct {
        const char* name;
        bool playlist, requests;
        const char* type;
        Qt::DropAction action;
    } cases[] = {
        {"queue rows over the queue", true, false, "play", Qt::IgnoreAction},
        {"library rows over the queue", true, false, "song", Qt::CopyAction},
        {"queue rows over the library leave the queue", false, false, "play", Qt::MoveAction},
        {"queue rows over the requests view", false, true, "play", Qt::CopyAction},
        {"ambient rows over the library", false, false, "avpl", Qt::MoveAction},
        {"other rows over the library", false, false, "plst", Qt::IgnoreAction},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        list.isPlaylist = c.playlist;
        host.requests = c.requests;
        // The temporary mime data lives until the end of the full expression, so it outlasts the
        // call that reads it.
        EXPECT_EQ(pane.dragActionFor(*drag(c.type)), c.action);
    }
}

// A drop on the filtered list is reported with the full list, so the receiver gets the pane's real
// rows whichever list was on show. The row added before the second drop holds record 1 again, and
// the repeated filter shows it last.
TEST_F(PaneTest, DropsReachTheOwnerWithThePanesList) {
    makePlaylist(0);
    std::vector<PaneList*> lists;
    QObject::connect(&pane, &cPlaylistControl::DropObject,
                     [&](const QMimeData*, PaneList* l) { lists.push_back(l); });
    pane.Find(QStringLiteral("love"), QStringLiteral("Titles"));
    pane.listFiltered_DropObject({});
    list.addRow(1, false);
    pane.list_DropObject({});  // repeats the filter
    EXPECT_EQ(lists, (std::vector<PaneList*>{&list, &list}));
    EXPECT_EQ(filteredRecords(), (std::vector<PaneList::Index>{1, 2, 5, 7, 1}));
}

TEST_F(PaneTest, TheSearchModesOfTheLeftPaneStartWithTheWholeLibrary) {
    // Turns the menu into plain texts with "-" for a separator, so that order and grouping are
    // compared in one step.
    auto entries = [&] {
        QStringList texts;
        for (QAction* action : pane.header()->search()->menu->actions())
            texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
        return texts;
    };
    const QStringList modes{"Filter List", "Titles",     "Artists", "Albums",
                            "Years",       "Categories", "BPMs",    "Notes"};
    pane.header_Open();
    EXPECT_EQ(entries(), modes);
    EXPECT_TRUE(pane.header()->search()->menu->actions().first()->isChecked());
    host.leftPane = true;
    // Opening the header builds the menu afresh: the expected list holds each mode once, not the
    // entries of the first opening as well.
    pane.header_Open();
    EXPECT_EQ(entries(), QStringList({TR::TRSearch() + QStringLiteral(" All"), "-"}) + modes);
}

TEST_F(PaneTest, ACaptionClickPopsUpTheSortMenuOfTheListsKind) {
    EXPECT_FALSE(pane.header_MouseDown(50, 10));  // no caption yet
    pane.setViewName(TR::TRLibrary());
    EXPECT_TRUE(pane.header_MouseDown(50, 10));
    // The library pane's caption names it to the playlist sort commands too.
    EXPECT_EQ(host.listToSort, &pane);
    // Cleared so that the check after the second click proves a new call and does not pass on the
    // first one's value.
    host.listToSort = nullptr;
    list.isPlaylist = true;
    EXPECT_TRUE(pane.header_MouseDown(50, 10));
    EXPECT_EQ(host.listToSort, &pane);
    EXPECT_EQ(host.menus, (std::vector<bool>{false, true}));
    pane.setViewName(TR::TRRequests());  // the close button shows: it takes the click
    EXPECT_FALSE(pane.header_MouseDown(50, 10));
    EXPECT_EQ(host.menus.size(), 2u);
}

// Acceptance is decided by the list's own types, named without the mime prefix, and the pane then
// supplies the action. An "avpl" drag over a library would be answered with a move, yet it is
// refused here because the list does not name that type.
TEST_F(PaneTest, ADragTheListAcceptsCarriesThePanesDropAction) {
    list.acceptedDragTypes = {QStringLiteral("play")};
    QMimeData rows;
    rows.setData(QStringLiteral("application/x-kelvara-play"), "3");
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction | Qt::MoveAction, &rows, Qt::LeftButton,
                          Qt::NoModifier);
    // sendEvent delivers at once and returns after the handlers have run, so the event's answer
    // can be read on the next line without an event loop.
    QCoreApplication::sendEvent(&list, &enter);
    EXPECT_TRUE(enter.isAccepted());
    EXPECT_EQ(enter.dropAction(), Qt::MoveAction);  // the rows leave the play queue

    QMimeData other;
    other.setData(QStringLiteral("application/x-kelvara-avpl"), "3");
    QDragEnterEvent refused(QPoint(5, 5), Qt::CopyAction | Qt::MoveAction, &other, Qt::LeftButton,
                            Qt::NoModifier);
    QCoreApplication::sendEvent(&list, &refused);
    EXPECT_FALSE(refused.isAccepted());
}
