// What the window does for its track lists, in the program as main() builds it with imported
// MP3 tracks: the keys that take the focus from list to list, the library pane's close button
// after a search, Option's double click, rows dropped on the library pane and on the playlist,
// the Clear button over the ambient list, Insert with one category shown, a long removal from
// the requests, and a playlist row dropped on the top row while the idle deck is heard.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDragEnterEvent>
#include <QFile>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <functional>

#include "../StationProgram.h"
#include "app/menus/Menu.h"
#include "app/menus/MenuCommands.h"
#include "controls/ZuBevelHeader.h"
#include "controls/ZuKnob.h"
#include "controls/ZuListBox.h"
#include "controls/ZuListDrag.h"
#include "controls/ZuPushButton.h"
#include "controls/ZuSearchHeader.h"
#include "core/TR.h"
#include "mainwindow/media/FormAmbient.h"
#include "mainwindow/mixer/Mixer.h"
#include "mainwindow/panes/FormLibraryPanes.h"
#include "mainwindow/panes/LeftPaneViews.h"
#include "mainwindow/panes/RightPaneViews.h"
#include "mainwindow/playlists/Form1OpenPlaylists.h"
#include "mainwindow/playlists/Form1PlaylistLoads.h"
#include "mainwindow/requests/NoteRequestDialog.h"
#include "media/ambient/AmbientListBox.h"
#include "media/ambient/AmbientPlaylistControl.h"
#include "platform/Seam.h"
#include "playlists/files/PlaylistLoadRunner.h"
#include "playlists/files/PlaylistsFolder.h"
#include "playlists/pane/loadlist1.h"
#include "support/AnsweringAlert.h"
#include "support/ScopedFrontWindow.h"
#include "support/SentDrop.h"

namespace {

// One scenario. The name becomes the last part of the test's name, so it must be unique in the
// table and hold only letters, digits and underscores. A failed ASSERT leaves just the run
// function, which is why run returns nothing.
struct Case {
    const char* name;
    std::function<void(StationProgram&)> run;
};
// GoogleTest finds this by argument lookup when it prints a parameter. Without it a failure would
// show the struct as raw bytes.
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

void press(ZuButtonMod::ZuButton* button) { OpenedProgram::press(button); }

ZuList& libraryList(StationProgram& s) { return *s.w->cLibrary()->list(); }

// The records still to be played, top first. Positions count from 1 at the cue, so the row on air
// is left out: with t0, t1 and t2 queued and t0 playing, the result is t1, t2.
std::vector<std::int64_t> waiting(StationProgram& s) {
    std::vector<std::int64_t> rows;
    for (int p = 1; p <= s.playlist().cueCount(); ++p) rows.push_back(s.playlist().CuedRecord(p));
    return rows;
}

// Rows of `kind` dragged onto a list and dropped at its middle.
void dropOn(QWidget& target, const QString& kind, std::int64_t record, QPoint at = {}) {
    // A point left out arrives as the null point, which equals (0, 0), so a drop meant for exactly
    // the top left corner cannot be told from one without a point.
    sendDrop(target, *ZuListDrag::rowData(kind, record), at);
}

// The note dialog answered as soon as it shows: `text` typed, then Return.
void answerNoteWith(QWidget& owner, const QString& text) {
    // Has to be called before the step that opens the dialog, because a modal dialog can hold the
    // test's own code until it is closed. The timer belongs to the owner, so it goes with the
    // window if no dialog ever shows.
    auto* poll = new QTimer(&owner);
    // The text is captured by value, since this function has returned long before the timer fires.
    QObject::connect(poll, &QTimer::timeout, [poll, text] {
        auto* dialog = dynamic_cast<NoteRequestDialog*>(QApplication::activeModalWidget());
        // No modal widget yet, or a different one: the next tick looks again.
        if (!dialog) return;
        // Stopped before the typing, since key clicks can let events run and a further tick would
        // type the text twice. The timer is deleted later because its own signal is still being
        // delivered here.
        poll->stop();
        poll->deleteLater();
        QTest::keyClicks(dialog->note(), text);
        QTest::keyClick(dialog->note(), Qt::Key_Return);
    });
    poll->start(10);
}

// Each entry runs as a test of its own on a newly built station with three imported tracks, so no
// entry may count on what another left behind.
const Case kCases[] = {
    {"MetaThreeAndFourTakeTheFocusToTheLibraryAndToThePlaylist",
     [](StationProgram& s) {
         s.queue({s.tracks[0], s.tracks[1]});
         s.w->displaysongs(true);
         ZuList& library = libraryList(s);
         ZuList& playlist = s.playlist();
         // The playlist gets the focus first, so that the library can only have it afterwards
         // through the key.
         playlist.setFocus(Qt::MouseFocusReason);
         ASSERT_TRUE(waitUntil([&] { return playlist.hasFocus(); }, 30000));
         QTest::keyClick(&playlist, Qt::Key_3, Qt::MetaModifier);
         EXPECT_TRUE(waitUntil([&] { return library.hasFocus(); }, 30000));
         EXPECT_EQ(library.listIndex(), 1) << "the first row takes the cursor";
         QTest::keyClick(&library, Qt::Key_4, Qt::MetaModifier);
         EXPECT_TRUE(waitUntil([&] { return playlist.hasFocus(); }, 30000));
     }},
    {"TheRequestsViewsCloseButtonPutsTheRequestsOutAndTheLibraryBack",
     [](StationProgram& s) {
         ZuList& library = libraryList(s);
         ZuSearchHeader& header = *s.w->cLibrary()->header();
         // The request is made before its view opens, so the view has a row to show.
         s.w->addRequest(s.tracks[1]);
         press(s.w->Requests2());
         // The button's value is checked at once, while the pane's view name is waited for, as it
         // may follow later.
         ASSERT_TRUE(s.w->Requests2()->value());
         ASSERT_TRUE(
             waitUntil([&] { return s.w->cLibrary()->ViewName() == TR::TRRequests(); }, 30000));
         // A filter typed over the requests.
         header.search()->focusInput();
         ASSERT_TRUE(waitUntil([&] { return header.search()->input()->hasFocus(); }, 30000));
         QTest::keyClicks(header.search()->input(), QStringLiteral("Track"));
         ZuBevelHeader& bar = *header.header();
         ASSERT_TRUE(bar.closeButton);
         const QPoint close(11, bar.height() / 2);
         // The pointer comes over the close button with no mouse button down before the press. The
         // event is sent, not posted, so the bar has handled it by the time the press arrives.
         QMouseEvent hover(QEvent::MouseMove, QPointF(close), QPointF(bar.mapToGlobal(close)),
                           Qt::NoButton, Qt::NoButton, Qt::NoModifier);
         QApplication::sendEvent(&bar, &hover);
         QTest::mousePress(&bar, Qt::LeftButton, {}, close);
         QTest::mouseRelease(&bar, Qt::LeftButton, {}, close);
         EXPECT_FALSE(s.w->Requests2()->value());
         EXPECT_TRUE(header.search()->input()->text().isEmpty());
         EXPECT_TRUE(
             waitUntil([&] { return s.w->cLibrary()->ViewName() == TR::TRLibrary(); }, 30000))
             << s.w->cLibrary()->ViewName().toStdString();
         // The station's three tracks are back, where the requests view had been given a single
         // one.
         EXPECT_EQ(library.listCount, 3);
         EXPECT_TRUE(waitUntil([&] { return s.w->cLibrary()->listVisible()->hasFocus(); }, 30000));
         EXPECT_EQ(s.w->cLibrary()->listVisible()->ScrollPosition, 0);
     }},
    {"OptionsDoubleClickPutsTheLibraryRowBeforeTheWaitingRows",
     [](StationProgram& s) {
         const auto& t = s.tracks;
         s.queue({t[0], t[1]});
         // Waits until the first row is in the deck, so the insert below meets a playlist that is
         // already cued.
         ASSERT_TRUE(s.cued(t[0]));
         selectInLibrary(s, t[2]);
         // The playlist's cursor stands on the second row, to tell the two kinds of insert apart:
         // one at the cursor would give t0, t2, t1, while the expected order has t2 in front.
         s.playlist().listIndex(false, 2);
         // The DoubleClick signal carries no modifiers, so Option has to be down while it is
         // emitted and may be released only afterwards.
         QTest::keyPress(s.w->windowHandle(), Qt::Key_Alt, Qt::AltModifier);
         emit s.w->cLibrary()->DoubleClick();
         QTest::keyRelease(s.w->windowHandle(), Qt::Key_Alt, Qt::NoModifier);
         EXPECT_EQ(waiting(s), (std::vector<std::int64_t>{t[2], t[0], t[1]}));
     }},
    {"APlaylistRowDroppedOnTheRequestsViewBecomesARequestWithItsNote",
     [](StationProgram& s) {
         const std::int64_t r = s.tracks[1];
         s.queue({r});
         s.w->displaysongs(true);
         press(s.w->Requests2());
         ASSERT_TRUE(s.w->Requests2()->value());
         // The selected row, the window's current record and the dropped data all name the same
         // track.
         s.playlist().listIndex(true, 1);
         s.w->currentSelectedRecord = r;
         answerNoteWith(*s.w, QStringLiteral("For Ann"));
         dropOn(libraryList(s), QStringLiteral("play"), r);
         ASSERT_EQ(s.w->requests(), std::vector<std::int64_t>{r});
         EXPECT_EQ(s.w->requestNotes.value(r), QStringLiteral("For Ann"));
         ZuList& requestsView = libraryList(s);
         ASSERT_GE(requestsView.listCount, 1);
         EXPECT_EQ(requestsView.recordAt(requestsView.listCount), r)
             << "the view shows the request";
     }},
    {"AmbientRowsDroppedOnTheLibraryLeaveTheAmbientList",
     [](StationProgram& s) {
         RightPaneViews& views = RightPaneViews::of(*s.w);
         // The condition asks for the view and then looks whether it has come, so each poll asks
         // afresh.
         ASSERT_TRUE(waitUntil(
             [&] {
                 views.AmbientView(false);
                 return s.w->currentViewRight.compare(QLatin1String("ambient"),
                                                      Qt::CaseInsensitive) == 0;
             },
             30000));
         AmbientPlaylistControl& ambient = FormAmbient::of(*s.w)->pane();
         ambient.AddRow(s.tracks[0], false);
         ambient.AddRow(s.tracks[1], false);
         ASSERT_EQ(ambient.avList()->RowCount(), 2);
         // Rows of this list box count from 0, unlike those of ZuList, which count from 1.
         ambient.avList()->setListIndex(0);
         s.w->displaysongs(true);
         dropOn(libraryList(s), QStringLiteral("avpl"), s.tracks[0]);
         EXPECT_EQ(ambient.avList()->RowCount(), 1);
     }},
    {"LibraryRowsDroppedOnAPlaylistRowGoInBeforeIt",
     [](StationProgram& s) {
         const auto& t = s.tracks;
         s.queue({t[0], t[1]});
         ASSERT_TRUE(s.cued(t[0]));
         selectInLibrary(s, t[2]);
         ZuList& playlist = s.playlist();
         // With a row height of 20 this gives 30, the middle of the band from 20 to 39.
         const int y = playlist.rowHeight + playlist.rowHeight / 2;  // the second row
         dropOn(playlist, QStringLiteral("song"), t[2], QPoint(40, y));
         EXPECT_EQ(waiting(s), (std::vector<std::int64_t>{t[0], t[2], t[1]}));
     }},
    {"APlaylistRowDroppedOnTheTopRowWhileTheIdleDeckIsHeardAsksFirst",
     [](StationProgram& s) {
         const auto& t = s.tracks;
         s.queue({t[0], t[1], t[2]});
         ASSERT_TRUE(s.play());
         // From here the track on air is t0 and the idle deck holds t1, so the waiting rows are
         // t1, t2.
         ASSERT_TRUE(s.cued(t[1]));
         // A mix by hand: the idle deck started by its Play button, the crossfader over to it.
         Controler& idle = *s.w->DeckNext;
         press(idle.playbutt);
         ASSERT_TRUE(waitUntil([&] { return idle.playing; }, 30000));
         // The crossfader goes fully to the idle deck's side: 0 if that is the left deck, 256 if
         // it is the right one.
         s.w->mixerWin->pan()->setValue(idle.isLeftController() ? 0 : 256);
         ZuList& playlist = s.playlist();
         playlist.listIndex(true, 2);
         const QPoint top(40, playlist.rowHeight / 2);
         AnsweringAlert cancel(1);
         // Declared after the alert it points to, so it is taken down first and the program is
         // never left with a destroyed alert.
         ScopedSeam<encodedecode::AlertService> alerts(&cancel);
         dropOn(playlist, QStringLiteral("play"), t[2], top);
         // An ASSERT, because the next check reads the first entry.
         ASSERT_EQ(cancel.shown.size(), 1);
         EXPECT_TRUE(cancel.shown[0].startsWith(idle.isLeftController()
                                                    ? TR::TRWarning_TheLeftDeckIsPlaying_()
                                                    : TR::TRWarning_TheRightDeckIsPlaying_()))
             << cancel.shown[0].toStdString();
         EXPECT_EQ(waiting(s), (std::vector<std::int64_t>{t[1], t[2]})) << "Cancel keeps them";
         cancel.answer = 2;  // Replace
         // The row is selected again, so the second drop starts from the same selection as the
         // first and differs only in the answer.
         playlist.listIndex(true, 2);
         dropOn(playlist, QStringLiteral("play"), t[2], top);
         EXPECT_EQ(waiting(s), (std::vector<std::int64_t>{t[2], t[1]}));
     }},
    {"TheClearButtonEmptiesTheAmbientListShownOnTheRight",
     [](StationProgram& s) {
         RightPaneViews& views = RightPaneViews::of(*s.w);
         ASSERT_TRUE(waitUntil(
             [&] {
                 views.AmbientView(false);
                 return s.w->currentViewRight.compare(QLatin1String("ambient"),
                                                      Qt::CaseInsensitive) == 0;
             },
             30000));
         AmbientPlaylistControl& ambient = FormAmbient::of(*s.w)->pane();
         ambient.AddRow(s.tracks[0], false);
         ambient.AddRow(s.tracks[1], false);
         AnsweringAlert yes(2);
         ScopedSeam<encodedecode::AlertService> alerts(&yes);
         // Enabled by hand, so the press does not depend on the state the view switch left the
         // button in.
         s.w->clearpl()->setEnabled(true);
         press(s.w->clearpl());
         EXPECT_EQ(ambient.avList()->RowCount(), 0);
     }},
    {"InsertWithOneCategoryShownFilesTheRowsUnderIt",
     [](StationProgram& s) {
         zuDb& db = zuDbMod::zuData();
         db.categories(s.tracks[2], 0, QStringLiteral("Rock"));
         db.addCategory(QStringLiteral("Rock"));
         // The category must be added before its number is looked up, and the number set before
         // displaysongs below, which then lists the one track filed under Rock.
         s.w->catnum = int(db.shoeboxGetCategoryRecord(QStringLiteral("Rock")));
         ASSERT_GE(s.w->catnum, 2);
         s.w->displaysongs(false);
         ZuList& library = libraryList(s);
         ASSERT_TRUE(waitUntil([&] { return library.listCount == 1; }, 30000));
         library.listIndex(true, 1);
         s.w->insert_click(false);
         ASSERT_EQ(waiting(s), std::vector<std::int64_t>{s.tracks[2]});
         // The metadata is indexed by playlist row, counted from 1 with the played rows included.
         // With nothing played the cue offset is 0, and the first waiting row is entry 1.
         EXPECT_EQ(s.playlist().rowMetaRaw[std::size_t(s.playlist().cueOffset + 1)],
                   QStringLiteral("category\tRock\r"));
     }},
    {"FileFindFromTheFoldersViewOpensTheLibraryWithTheSearchFieldWide",
     [](StationProgram& s) {
         FormLibraryPanes& panes = *FormLibraryPanes::of(*s.w);
         // A switch too soon after the last one is refused: asked again until taken.
         ASSERT_TRUE(waitUntil(
             [&] {
                 panes.views().swapLeftDisplay(QStringLiteral("folders"), true, false);
                 return s.w->currentView.compare(QLatin1String("folders"), Qt::CaseInsensitive) ==
                        0;
             },
             30000));
         Menu& menu = Menu::instance();
         const ScopedFrontWindow front(s.w);
         // Triggering a disabled action does nothing in Qt, so the menu items are brought up to
         // date before the item is used.
         menu.enableItems();
         QAction* find = menu.item(QStringLiteral("FileFind"));
         ASSERT_NE(find, nullptr);
         ASSERT_TRUE(waitUntil(
             [&] {
                 find->trigger();
                 return s.w->currentView.compare(QLatin1String("library"), Qt::CaseInsensitive) ==
                        0;
             },
             30000))
             << s.w->currentView.toStdString();
         ZuSearchHeader& header = *s.w->cLibrary()->header();
         EXPECT_EQ(header.search()->width(), ZuSearchHeader::kWide);
     }},
    {"ACategoryRowOfAPreviewedPlaylistInsertedDrawsATrackOfTheCategory",
     [](StationProgram& s) {
         zuDb& db = zuDbMod::zuData();
         // Only this track is in Rock, so the draw has one possible result and the test can name
         // it.
         db.categories(s.tracks[2], 0, QStringLiteral("Rock"));
         db.addCategory(QStringLiteral("Rock"));
         QFile file(QDir(playlistsFolder()).filePath(QStringLiteral("Rock Hour")));
         ASSERT_TRUE(file.open(QIODevice::WriteOnly));
         // Two lines, a category and a track's path, which become the two rows of the preview.
         file.write(":cat Rock\n" + s.fileOf(s.tracks[0]).toUtf8() + '\n');
         file.close();
         // The saved playlists in the left pane: a click on the playlist previews it there.
         OpenPlaylistControl& pane = *openPlaylists();
         if (s.w->currentView != QLatin1String("playlists")) press(s.w->loadlist());
         ASSERT_TRUE(waitUntil([&] { return pane.isVisible() && pane.files()->RowCount() > 0; }));
         ZuListBox& files = *pane.files();
         // Stays at -1 if the name is not found, which the assertion below catches before the
         // index is used.
         int row = -1;
         for (int r = 0; r < files.RowCount(); ++r)
             if (files.Cell(r, 0) == QStringLiteral("Rock Hour")) row = r;
         ASSERT_GE(row, 0) << "the saved playlist is listed";
         files.setListIndex(row);
         ZuList& preview = *s.w->cLibrary()->listVisible();
         ASSERT_TRUE(waitUntil([&] { return preview.listCount == 2; }, 30000)) << preview.listCount;
         // The category row holds a negative number in place of a track's record. After the
         // insert, t2 stands where it was.
         ASSERT_EQ(preview.recordAt(1), -4);
         // Both rows selected: a lone category row goes in nowhere.
         preview.setSelected(1, true);
         preview.setSelected(2, true);
         preview.updateSelectionCount();
         s.w->insert_click(false);
         EXPECT_EQ(waiting(s), (std::vector<std::int64_t>{s.tracks[2], s.tracks[0]}));
     }},
    {"DeletingFiftyRequestsAtOnceTakesThemAllOff",
     [](StationProgram& s) {
         std::vector<importedtracks::Track> files;
         // Padded to two digits, so the names run from Request 01.mp3 to Request 50.mp3.
         for (int i = 1; i <= 50; ++i)
             files.push_back({QStringLiteral("Request %1.mp3").arg(i, 2, 10, QLatin1Char('0')), 1});
         const std::vector<std::int64_t> asked = s.importTracks(files);
         for (const std::int64_t r : asked) {
             // Every import must have given a real record before it is requested, or the count of
             // 50 below would mean little.
             ASSERT_GT(r, 0);
             s.w->addRequest(r);
         }
         press(s.w->Requests2());
         ZuList& view = libraryList(s);
         ASSERT_TRUE(waitUntil([&] { return view.listCount == 50; }, 30000)) << view.listCount;
         for (int row = 1; row <= view.listCount; ++row) view.setSelected(row, true);
         view.updateSelectionCount();
         view.setFocus(Qt::MouseFocusReason);
         ASSERT_TRUE(waitUntil([&] { return view.hasFocus(); }, 30000));
         s.w->ksel = 1;
         QTest::keyClick(&view, Qt::Key_Delete);
         // Read straight after the key with no wait, so all fifty must be gone by the time the key
         // has been handled.
         EXPECT_TRUE(s.w->requests().empty()) << s.w->requests().size() << " left";
     }},
};

class ListRoadsProgram : public ::testing::TestWithParam<Case> {};

TEST_P(ListRoadsProgram, Case) {
    StationProgram station;
    // Three is exact: the cases use tracks 0 to 2, and one of them expects the whole library to be
    // three rows long.
    ASSERT_TRUE(station.ready(3));
    GetParam().run(station);
}

// The full names read Roads/ListRoadsProgram.Case/ followed by the entry's name, which is what a
// test filter has to match.
INSTANTIATE_TEST_SUITE_P(Roads, ListRoadsProgram, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
