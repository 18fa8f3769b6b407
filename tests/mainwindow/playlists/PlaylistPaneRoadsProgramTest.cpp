// The saved playlists pane and the playlist loads on the program as main() builds it with
// imported MP3 tracks, worked as the operator works them: a double click on a playlist while
// tracks are queued asks before it replaces them; a rename by a slow second click renames the
// playlist where the others name it; a playlist whose file went is told and no longer follows;
// the pane's close button, Space and typing in its list, rows dragged onto it, a file too large
// to be a playlist, a music library's playlist with a track the library lacks; and the loads'
// category lines (a track drawn for one, and the play log's word for a category whose track lost
// its file or one that does not exist), stream entries (one whose address is no stream's, told
// once and passed over for the rows after it), randomized loads and the progress of a long
// preview.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QFile>
#include <QLineEdit>
#include <QMimeData>
#include <QRegularExpression>
#include <QTest>
#include <QToolButton>
#include <QUrl>
#include <algorithm>
#include <cmath>
#include <functional>

#include "../StationProgram.h"
#include "PlaylistsPane.h"
#include "controls/AnimationKit.h"
#include "controls/ZuBevelHeader.h"
#include "controls/ZuLabelColor.h"
#include "controls/ZuListBox.h"
#include "controls/ZuListDrag.h"
#include "controls/ZuPushButton.h"
#include "core/TR.h"
#include "events/EventScheduler.h"
#include "logging/report1.h"
#include "mainwindow/events/Form1Events.h"
#include "mainwindow/panes/LeftPaneViews.h"
#include "mainwindow/playlists/Form1OpenPlaylists.h"
#include "mainwindow/rules/FormRules.h"
#include "platform/Seam.h"
#include "platform/TickClock.h"
#include "playlists/files/PlaylistsFolder.h"
#include "playlists/pane/loadlist1.h"
#include "support/MessageBoxes.h"
#include "support/PlayLogLines.h"
#include "support/PrivateMounts.h"
#include "support/ScopedEnv.h"
#include "support/StampedClicks.h"
#include "support/ThemedButtons.h"

namespace {

struct Case {
    const char* name;
    std::function<void(StationProgram&)> run;
};
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

// A saved playlist of the records' files, then `directives` as lines of their own.
void writePlaylist(StationProgram& s, const QString& name, const std::vector<std::int64_t>& rows,
                   const QStringList& directives = {}) {
    QFile file(QDir(playlistsFolder()).filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    for (const std::int64_t r : rows) file.write(s.fileOf(r).toUtf8() + '\n');
    for (const QString& line : directives) file.write(line.toUtf8() + '\n');
}

QByteArray fileText(const QString& name) {
    QFile file(QDir(playlistsFolder()).filePath(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

std::vector<std::int64_t> waiting(StationProgram& s) {
    std::vector<std::int64_t> rows;
    for (int p = 1; p <= s.playlist().cueCount(); ++p) rows.push_back(s.playlist().CuedRecord(p));
    return rows;
}

OpenPlaylistControl& showPane(StationProgram& s, const QString& name = {}) {
    return playlistspane::show(s, name);
}

QPoint rowCentre(ZuListBox& list, int row) {
    return list.visualItemRect(list.item(row, 0)).center();
}

int rowOf(ZuListBox& list, const QString& name) {
    const QList<QTableWidgetItem*> found = list.findItems(name, Qt::MatchExactly);
    return found.isEmpty() ? -1 : found.first()->row();
}

// A click on the listed playlist, as the operator selects it.
void clickPlaylist(OpenPlaylistControl& pane, const QString& name) {
    ZuListBox& files = *pane.files();
    const int row = rowOf(files, name);
    ASSERT_GE(row, 0) << name.toStdString();
    QTest::mouseClick(files.viewport(), Qt::LeftButton, {}, rowCentre(files, row));
}

// The library pane showing the playlist's preview under its name, with `rows` rows.
bool previewShows(StationProgram& s, const QString& name, int rows) {
    return waitUntil(
        [&] {
            return s.w->cLibrary()->CategoryName() == name &&
                   s.w->cLibrary()->list()->listCount == rows && !openPlaylists()->busy();
        },
        10000);
}

// The event editor's rows as its file has them, run by the scheduler's pass at 10:00.
void fireAtTen(StationProgram& s, const QString& event) {
    events::EventScheduler& scheduler = s.w->eventEngine().scheduler();
    const QDateTime at(QDate(2026, 12, 14), QTime(10, 0, 0));
    scheduler.setClockForTesting([at] { return at; });
    s.w->rules().setEventsEnable(false);
    scheduler.list().rows().push_back({true, QStringLiteral("10:00"), event, {}, {}, {}, {}, {}});
    s.w->rules().setEventsEnable(true);
    scheduler.EventsRun(events::kHeartbeatPass);
}

// The listed playlist renamed as the operator renames it: a second click on the selected name,
// slower than a double click, then the new name typed over the old one and Return.
void renameBySlowClicks(OpenPlaylistControl& pane, const QString& from, const QString& to) {
    ZuListBox& files = *pane.files();
    {
        StampedClicks clicks;
        const QPoint at = rowCentre(files, rowOf(files, from));
        clicks.click(files.viewport(), Qt::LeftButton, at, 0);
        clicks.click(files.viewport(), Qt::LeftButton, at, 700);
    }
    // The list opens its editor once the double-click time has passed.
    QLineEdit* editor = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        editor = files.findChild<QLineEdit*>();
        return editor && editor->isVisible();
    }));
    editor->selectAll();
    QTest::keyClicks(editor, to);
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_TRUE(waitUntil([&] { return rowOf(files, to) >= 0; }));
}

const Case kCases[] = {
    {"ADoubleClickAsksBeforeItReplacesTheQueuedTracks",
     [](StationProgram& s) {
         const auto& t = s.tracks;
         s.queue({t[0], t[1]});
         writePlaylist(s, QStringLiteral("Evening"), {t[2]});
         OpenPlaylistControl& pane = showPane(s, QStringLiteral("Evening"));
         clickPlaylist(pane, QStringLiteral("Evening"));
         ASSERT_TRUE(previewShows(s, QStringLiteral("Evening"), 1));
         // The question is answered with Cancel the first time, with Replace the second.
         int asked = 0;
         MessageBoxes boxes(
             [&](const QString&) { return ++asked == 1 ? TR::TRCancel() : TR::TRReplace(); });
         ZuListBox& files = *pane.files();
         const QPoint at = rowCentre(files, rowOf(files, QStringLiteral("Evening")));
         QTest::mouseDClick(files.viewport(), Qt::LeftButton, {}, at);
         ASSERT_TRUE(boxes.waitFor(QStringLiteral("Evening")));
         EXPECT_EQ(waiting(s), (std::vector<std::int64_t>{t[0], t[1]})) << "cancelled";
         QTest::mouseDClick(files.viewport(), Qt::LeftButton, {}, at);
         EXPECT_TRUE(waitUntil([&] { return waiting(s) == std::vector<std::int64_t>{t[2]}; }))
             << boxes.shown.join(u'|').toStdString();
         EXPECT_EQ(boxes.shown.size(), 2);
     }},
    {"ARenamedPlaylistIsRenamedWhereverItIsNamed",
     [](StationProgram& s) {
         writePlaylist(s, QStringLiteral("Evening"), {s.tracks[0]});
         writePlaylist(s, QStringLiteral("Morning"), {s.tracks[1]},
                       {QStringLiteral(":load Evening")});
         s.w->loadnext = QStringLiteral("Evening");
         const QByteArray evening = fileText(QStringLiteral("Evening"));
         OpenPlaylistControl& pane = showPane(s, QStringLiteral("Evening"));
         renameBySlowClicks(pane, QStringLiteral("Evening"), QStringLiteral("Night"));
         EXPECT_EQ(fileText(QStringLiteral("Night")), evening);
         EXPECT_FALSE(QFile::exists(QDir(playlistsFolder()).filePath(QStringLiteral("Evening"))));
         EXPECT_TRUE(fileText(QStringLiteral("Morning")).contains(":load Night"))
             << fileText(QStringLiteral("Morning")).toStdString();
         EXPECT_EQ(s.w->loadnext, QStringLiteral("Night"));
     }},
    // A saved playlist that loads the renamed one but cannot be changed (chattr +i) keeps the
    // old name, and its load would find nothing: the operator is told of it once, by name; the
    // playlist that could be changed names the new one.
    {"ALockedPlaylistThatKeepsTheOldNameIsTold",
     [](StationProgram& s) {
         writePlaylist(s, QStringLiteral("Evening"), {s.tracks[0]});
         writePlaylist(s, QStringLiteral("Morning"), {s.tracks[1]},
                       {QStringLiteral(":load Evening")});
         writePlaylist(s, QStringLiteral("Noon"), {s.tracks[2]}, {QStringLiteral(":load Evening")});
         const QByteArray noon = fileText(QStringLiteral("Noon"));
         const privatemounts::Unchangeable lock(
             QDir(playlistsFolder()).filePath(QStringLiteral("Noon")));
         if (!lock.set()) GTEST_SKIP() << "files cannot be made unchangeable here (root only)";
         const QString before = report1::instance().text();
         OpenPlaylistControl& pane = showPane(s, QStringLiteral("Evening"));
         renameBySlowClicks(pane, QStringLiteral("Evening"), QStringLiteral("Night"));
         EXPECT_TRUE(waitUntil([&] {
             return fileText(QStringLiteral("Morning")).contains(":load Night");
         })) << fileText(QStringLiteral("Morning")).toStdString();
         EXPECT_EQ(fileText(QStringLiteral("Noon")), noon);
         const QString told = report1::instance().text().mid(before.size());
         const QString line = QStringLiteral(
             "The playlist \u201CEvening\u201D was renamed \u201CNight\u201D, but "
             "\u201CNoon\u201D still names it \u201CEvening\u201D: cannot replace ");
         EXPECT_EQ(told.count(line), 1) << told.toStdString();
         EXPECT_FALSE(told.contains(QStringLiteral("\u201CMorning\u201D"))) << told.toStdString();
     }},
    // The pane's Delete on a playlist that cannot go to the Trash (chattr +i): it stays listed
    // and in its folder, and the operator is told so, by name.
    {"ALockedPlaylistThatCannotBeDeletedIsTold",
     [](StationProgram& s) {
         writePlaylist(s, QStringLiteral("Evening"), {s.tracks[0]});
         const QString path = QDir(playlistsFolder()).filePath(QStringLiteral("Evening"));
         const privatemounts::Unchangeable lock(path);
         if (!lock.set()) GTEST_SKIP() << "files cannot be made unchangeable here (root only)";
         s.w->adminmode = true;
         OpenPlaylistControl& pane = showPane(s, QStringLiteral("Evening"));
         clickPlaylist(pane, QStringLiteral("Evening"));
         MessageBoxes boxes([](const QString&) { return TR::TRDelete(); });
         ZuPushButton* remove = pane.deleteButton();
         QWidget* face = remove->childAt(remove->rect().center());  // the button drawn inside
         OpenedProgram::press(face ? face : remove);
         const QString told = QStringLiteral("\u201CEvening\u201D could not be deleted: ");
         EXPECT_TRUE(boxes.waitFor(told)) << boxes.shown.join(u'|').toStdString();
         EXPECT_EQ(boxes.matching(told).size(), 1) << boxes.shown.join(u'|').toStdString();
         EXPECT_TRUE(QFileInfo::exists(path));
         EXPECT_GE(rowOf(*pane.files(), QStringLiteral("Evening")), 0);
     }},
    {"APlaylistWhoseFileWentIsToldAndNoLongerFollows",
     [](StationProgram& s) {
         writePlaylist(s, QStringLiteral("Evening"), {s.tracks[0]});
         writePlaylist(s, QStringLiteral("Gone"), {s.tracks[1]});
         OpenPlaylistControl& pane = showPane(s, QStringLiteral("Gone"));
         // Removed behind the pane's back, by another station or a file manager.
         ASSERT_TRUE(QFile::remove(QDir(playlistsFolder()).filePath(QStringLiteral("Gone"))));
         s.w->loadnext = QStringLiteral("Evening");
         MessageBoxes boxes;
         clickPlaylist(pane, QStringLiteral("Gone"));
         EXPECT_TRUE(
             boxes.waitFor(QString::fromUtf8("The Playlist file \u201CGone\u201D is missing.")))
             << boxes.shown.join(u'|').toStdString();
         EXPECT_TRUE(s.w->loadnext.isEmpty()) << s.w->loadnext.toStdString();
     }},
    {"ThePanesCloseButtonShowsTheLibraryAgain",
     [](StationProgram& s) {
         OpenPlaylistControl& pane = showPane(s);
         ZuBevelHeader& bar = *pane.header();
         ASSERT_TRUE(bar.closeButton);
         const QPoint close(11, bar.height() / 2);
         // A switch within about a second of the last one is refused (it guards against a
         // double press); the operator's click comes once the pane has settled.
         ASSERT_TRUE(waitUntil([&] {
             return platform::ticks() - s.w->swappingDisplay >= LeftPaneViews::kGuardTicks;
         }));
         QMouseEvent hover(QEvent::MouseMove, QPointF(close), QPointF(bar.mapToGlobal(close)),
                           Qt::NoButton, Qt::NoButton, Qt::NoModifier);
         QApplication::sendEvent(&bar, &hover);
         QTest::mousePress(&bar, Qt::LeftButton, {}, close);
         QTest::mouseRelease(&bar, Qt::LeftButton, {}, close);
         EXPECT_TRUE(waitUntil([&] {
             return s.w->currentView == QLatin1String("library") && !pane.isVisible();
         })) << s.w->currentView.toStdString();
     }},
    {"SpacePreviewsTheSelectedTrackAndTypingAfterAPauseFindsAnotherPlaylist",
     [](StationProgram& s) {
         writePlaylist(s, QStringLiteral("Evening"), {s.tracks[0]});
         writePlaylist(s, QStringLiteral("Morning"), {s.tracks[1]});
         selectInLibrary(s, s.tracks[2]);
         OpenPlaylistControl& pane = showPane(s, QStringLiteral("Morning"));
         ZuListBox& files = *pane.files();
         files.setFocus(Qt::MouseFocusReason);
         ASSERT_TRUE(waitUntil([&] { return files.hasFocus(); }));
         QTest::keyClick(&files, Qt::Key_Space);
         EXPECT_TRUE(waitUntil([&] {
             return s.w->eplay != 0 && s.w->previewRecord == s.tracks[2];
         })) << "the preview plays the selected track";
         QTest::keyClick(&files, Qt::Key_Space);
         EXPECT_TRUE(waitUntil([&] { return s.w->eplay == 0; })) << "and stops again";
         // "m" finds Morning; an "e" typed once the type-ahead has lapsed starts a new search.
         QTest::keyClick(&files, Qt::Key_M);
         EXPECT_EQ(files.ListIndex(), rowOf(files, QStringLiteral("Morning")));
         const std::int64_t lapsed = pane.jumpmatchClear;
         ASSERT_TRUE(waitUntil([&] { return platform::ticks() > lapsed; }, 30000));
         QTest::keyClick(&files, Qt::Key_E);
         EXPECT_EQ(files.ListIndex(), rowOf(files, QStringLiteral("Evening")));
     }},
    {"PlaylistRowsDraggedOntoThePaneLeaveThePlaylist",
     [](StationProgram& s) {
         const auto& t = s.tracks;
         s.queue({t[0], t[1], t[2]});
         ASSERT_TRUE(s.cued(t[0]));
         s.playlist().listIndex(true, 2);
         OpenPlaylistControl& pane = showPane(s);
         const std::unique_ptr<QMimeData> data = ZuListDrag::rowData(QStringLiteral("play"), t[1]);
         const QPoint at = pane.rect().center();
         const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
         QDragEnterEvent enter(at, actions, data.get(), Qt::LeftButton, Qt::NoModifier);
         QApplication::sendEvent(&pane, &enter);
         ASSERT_TRUE(enter.isAccepted());
         QDropEvent drop(QPointF(at), actions, data.get(), Qt::LeftButton, Qt::NoModifier);
         QApplication::sendEvent(&pane, &drop);
         EXPECT_TRUE(waitUntil([&] {
             return waiting(s) == std::vector<std::int64_t>{t[0], t[2]};
         })) << s.playlist().cueCount()
             << " rows";
     }},
    {"AFileTooLargeToBeAPlaylistIsReported",
     [](StationProgram& s) {
         // A file of 65 MB (sparse): no saved playlist is ever that large.
         QFile huge(QDir(playlistsFolder()).filePath(QStringLiteral("Huge")));
         ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
         ASSERT_TRUE(huge.resize(65LL * 1024 * 1024));
         huge.close();
         OpenPlaylistControl& pane = showPane(s, QStringLiteral("Huge"));
         clickPlaylist(pane, QStringLiteral("Huge"));
         const QString said = QString::fromUtf8(
             "Error: The Playlist \u201CHuge\u201D is too large to be a playlist.");
         EXPECT_TRUE(waitUntil([&] { return report1::instance().text().contains(said); }))
             << report1::instance().text().toStdString();
     }},
    {"AMusicLibraryPlaylistImportsATrackUnderAnIdOfTheDayItWasAdded",
     [](StationProgram& s) {
         // A file the library does not hold, in the music application's library since a
         // day in 2019, and an imported one beside it in one of its playlists.
         ASSERT_TRUE(importedtracks::write(s.media.path(), {QStringLiteral("Added.mp3"), 5, 990}));
         const QString added = s.media.filePath(QStringLiteral("Added.mp3"));
         const QDateTime day(QDate(2019, 5, 1), QTime(10, 0, 0), Qt::UTC);
         const auto track = [](int id, const QString& name, const QString& file,
                               const QString& date) {
             return QStringLiteral(
                        "<key>%1</key><dict><key>Track ID</key><integer>%1</integer>"
                        "<key>Name</key><string>%2</string><key>Track Type</key>"
                        "<string>File</string><key>Location</key><string>%3</string>%4"
                        "</dict>")
                 .arg(id)
                 .arg(name, QUrl::fromLocalFile(file).toString(), date);
         };
         QFile xml(s.media.filePath(QStringLiteral("Music Library.xml")));
         ASSERT_TRUE(xml.open(QIODevice::WriteOnly));
         xml.write(
             (QStringLiteral("<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>"
                             "<key>Tracks</key><dict>") +
              track(1, QStringLiteral("Track 01"), s.fileOf(s.tracks[0]), {}) +
              track(2, QStringLiteral("Added"), added,
                    QStringLiteral("<key>Date Added</key><date>2019-05-01T10:00:00Z</date>")) +
              QStringLiteral("</dict><key>Playlists</key><array><dict><key>Name</key>"
                             "<string>Road Trip</string><key>Playlist Persistent ID</key>"
                             "<string>RT</string><key>Playlist Items</key><array>"
                             "<dict><key>Track ID</key><integer>1</integer></dict>"
                             "<dict><key>Track ID</key><integer>2</integer></dict>"
                             "</array></dict></array></dict></plist>"))
                 .toUtf8());
         xml.close();
         ScopedEnv given("KELVARA_MUSIC_LIBRARY_XML", xml.fileName().toUtf8());
         OpenPlaylistControl& pane = showPane(s);
         // The MUSIC section opens on an empty tree (the file came after the start) or is
         // opened; the refresh glyph reads the file the music application wrote.
         if (!pane.DisclosureiTunes()->isChecked()) pane.DisclosureiTunes()->click();
         ASSERT_TRUE(waitUntil([&] { return pane.iTunesRefresh()->isVisible(); }));
         QTest::mouseClick(pane.iTunesRefresh(), Qt::LeftButton);
         ZuListBox& tree = *pane.files1();
         ASSERT_TRUE(waitUntil([&] { return tree.RowCount() == 1; }, 30000)) << tree.RowCount();
         QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, rowCentre(tree, 0));
         ASSERT_TRUE(previewShows(s, QStringLiteral("Road Trip"), 2));
         zuDb& db = zuDbMod::zuData();
         const std::int64_t made = s.w->cLibrary()->list()->recordAt(2);
         ASSERT_GT(made, s.tracks.back());
         EXPECT_EQ(s.fileOf(made), added);
         const QString dayAdded =
             QString::number(std::llround(zuDbData::totalSeconds1904(day.toLocalTime())));
         EXPECT_TRUE(db.UniqueID(made, 0).startsWith(dayAdded + u'-'))
             << db.UniqueID(made, 0).toStdString() << " is not of " << dayAdded.toStdString();
     }},
    {"ACategoryLineOfAPlaylistBringsTheCategorysNextTrack",
     [](StationProgram& s) {
         zuDb& db = zuDbMod::zuData();
         for (const std::int64_t r : {s.tracks[1], s.tracks[2]})
             db.categories(r, 0, QStringLiteral("Pop"));
         db.addCategory(QStringLiteral("Pop"));
         db.shoeboxRefresh();
         writePlaylist(s, QStringLiteral("Hour"), {s.tracks[0]}, {QStringLiteral(":cat Pop")});
         OpenPlaylistControl& pane = showPane(s, QStringLiteral("Hour"));
         clickPlaylist(pane, QStringLiteral("Hour"));
         ASSERT_TRUE(previewShows(s, QStringLiteral("Hour"), 2));
         ThemedButtons::click(pane.load());
         ASSERT_TRUE(waitUntil([&] { return s.playlist().cueCount() == 2; }))
             << s.playlist().cueCount() << " rows";
         EXPECT_EQ(s.playlist().CuedRecord(1), s.tracks[0]);
         EXPECT_TRUE(s.playlist().CuedRecord(2) == s.tracks[1] ||
                     s.playlist().CuedRecord(2) == s.tracks[2])
             << s.playlist().CuedRecord(2);
     }},
    {"ACategoryWhoseTrackLostItsFileAndOneThatDoesNotExistAreToldInThePlayLog",
     [](StationProgram& s) {
         zuDb& db = zuDbMod::zuData();
         db.categories(s.tracks[1], 0, QStringLiteral("Pop"));
         db.addCategory(QStringLiteral("Pop"));
         db.shoeboxRefresh();
         ASSERT_TRUE(QFile::remove(s.fileOf(s.tracks[1])));
         writePlaylist(s, QStringLiteral("Hour"), {s.tracks[0]},
                       {QStringLiteral(":cat Pop"), QStringLiteral(":cat Jazz")});
         OpenPlaylistControl& pane = showPane(s, QStringLiteral("Hour"));
         clickPlaylist(pane, QStringLiteral("Hour"));
         ASSERT_TRUE(previewShows(s, QStringLiteral("Hour"), 3));
         ThemedButtons::click(pane.load());
         ASSERT_TRUE(waitUntil([&] { return s.playlist().cueCount() >= 1; }));
         EXPECT_EQ(s.playlist().CuedRecord(1), s.tracks[0]);
         const QString missing =
             QStringLiteral("Scheduler: Category \u201CPop\u201D has a missing file: Track 02");
         EXPECT_TRUE(waitUntil([&] { return playLogHas(missing); }, 30000))
             << missing.toStdString();
         const QString unknown =
             QStringLiteral("Scheduler: Category \u201CJazz\u201D does not exist.");
         EXPECT_TRUE(waitUntil([&] { return playLogHas(unknown); }, 30000))
             << unknown.toStdString();
     }},
    {"AStreamAPlaylistNamesIsFiledUnderTheStreamCategory",
     [](StationProgram& s) {
         // A stream the library holds without a category (the operator took it out).
         const QString live = QStringLiteral("http://radio.example.com:8000/live");
         zuDb& db = zuDbMod::zuData();
         const std::int64_t stream = db.resetOrNewURLRecord(live, -1);
         ASSERT_GT(stream, 0);
         db.categories(stream, 0, QString());
         QFile file(QDir(playlistsFolder()).filePath(QStringLiteral("Live")));
         ASSERT_TRUE(file.open(QIODevice::WriteOnly));
         file.write(live.toUtf8() + '\n');
         file.close();
         OpenPlaylistControl& pane = showPane(s, QStringLiteral("Live"));
         clickPlaylist(pane, QStringLiteral("Live"));
         ASSERT_TRUE(previewShows(s, QStringLiteral("Live"), 1));
         ThemedButtons::click(pane.load());
         ASSERT_TRUE(waitUntil([&] { return s.playlist().cueCount() == 1; }));
         EXPECT_EQ(s.playlist().CuedRecord(1), stream);
         EXPECT_EQ(db.categories(stream, 0), QStringLiteral("URLevents"));
     }},
    {"ARowWhoseAddressIsNoStreamsIsToldOnceAndTheRowsAfterItPlay",
     [](StationProgram& s) {
         // A fresh start's empty playlist takes, by Prefix, a file whose first line is an
         // address with a space in it (no stream's: the stream player refuses it), then one
         // of a scheme the program plays no stream of, then a track.
         const QString spaced = QStringLiteral("http://127.0.0.1:8000/a b");
         const QString rtsp = QStringLiteral("rtsp://127.0.0.1:8554/live");
         QFile file(QDir(playlistsFolder()).filePath(QStringLiteral("Night")));
         ASSERT_TRUE(file.open(QIODevice::WriteOnly));
         file.write(
             (QStringList{spaced, rtsp, s.fileOf(s.tracks[0])}.join(u'\n') + u'\n').toUtf8());
         file.close();
         OpenPlaylistControl& pane = showPane(s, QStringLiteral("Night"));
         clickPlaylist(pane, QStringLiteral("Night"));
         ASSERT_TRUE(previewShows(s, QStringLiteral("Night"), 3));
         ThemedButtons::click(pane.Prefix());
         ASSERT_TRUE(waitUntil([&] { return s.playlist().listCount == 3; }))
             << s.playlist().listCount << " rows";
         const std::int64_t refused = s.playlist().recordAt(1);
         ASSERT_EQ(zuDbMod::zuData().filepath(refused, 0), spaced);
         // The cueing passes over both rows (the decks' clocks read the players meanwhile)
         // and the track waits on the idle deck; nothing is on air before Play.
         ASSERT_TRUE(s.cued(s.tracks[0]))
             << "the idle deck holds " << s.w->DeckNext->dbRecord() << "\n"
             << report1::instance().text().toStdString();
         EXPECT_FALSE(s.w->DeckCurrent->playing);
         const QString told = report1::instance().text();
         EXPECT_EQ(told.count(spaced), 1) << "told once, by its address:\n" << told.toStdString();
         EXPECT_EQ(told.count(rtsp), 1) << told.toStdString();
         ASSERT_TRUE(s.play());
         const double at = s.w->DeckCurrent->player()->GetPosition();
         EXPECT_TRUE(waitUntil([&] { return s.w->DeckCurrent->player()->GetPosition() > at + 1; }))
             << "the track plays on";
         EXPECT_EQ(report1::instance().text().count(spaced), 1) << "and is not told again";
         // The play log has the track's play, and none of the address nobody heard.
         EXPECT_TRUE(waitUntil([&] { return playLogHas(QStringLiteral("Track 01")); }, 30000));
         for (const PlayLog::Entry& e : PlayLog::instance().queue()) {
             EXPECT_NE(e.record, refused) << "a play of the refused row is logged";
         }
         for (const QString& line : playLogWritten().split(u'\n')) {
             EXPECT_NE(line.section(u'\t', 2, 2), spaced) << line.toStdString();
         }
     }},
    {"AnEventsRandomizedPlaylistIsShuffledAsItLoads",
     [](StationProgram& s) {
         std::vector<importedtracks::Track> more;
         for (int i = 4; i <= 10; ++i)
             more.push_back({QStringLiteral("Track %1.mp3").arg(i, 2, 10, QLatin1Char('0')), 5,
                             330 + 110 * i});
         std::vector<std::int64_t> rows = s.tracks;
         for (const std::int64_t r : s.importTracks(more)) rows.push_back(r);
         ASSERT_EQ(rows.size(), 10u);
         writePlaylist(s, QStringLiteral("Big"), rows);
         fireAtTen(s, QStringLiteral("Open Randomized Playlist: Big"));
         // The rows come in one by one as the load reads them; the shuffle ends the load.
         ASSERT_TRUE(waitUntil(
             [&] {
                 return s.playlist().cueCount() == 10 && !s.w->eventEngine().playlistLoadBusy();
             },
             30000));
         std::vector<std::int64_t> loaded = waiting(s);
         EXPECT_NE(loaded, rows) << "the rows are in the file's order";
         std::sort(loaded.begin(), loaded.end());
         std::sort(rows.begin(), rows.end());
         EXPECT_EQ(loaded, rows) << "each row of the file once";
         s.w->rules().setEventsEnable(false);
     }},
    {"APreviewThatTakesLongShowsItsProgressBesideTheWheel",
     [](StationProgram& s) {
         writePlaylist(s, QStringLiteral("Long"), std::vector<std::int64_t>(1500, s.tracks[0]));
         OpenPlaylistControl& pane = showPane(s, QStringLiteral("Long"));
         // Every text the label beside the wheel is drawn with while the preview loads.
         SkinColor::ZuLabelColor& label = *s.w->cLibrary()->ReportWarning();
         struct Drawn final : QObject {
             SkinColor::ZuLabelColor& label;
             QStringList texts;
             explicit Drawn(SkinColor::ZuLabelColor& l) : label(l) { l.installEventFilter(this); }
             bool eventFilter(QObject*, QEvent* e) override {
                 if (e->type() == QEvent::Paint) texts << label.text();
                 return false;
             }
         } drawn(label);
         {
             // More than a second passes between the preview's start and its first rows.
             platform::ManualTickClock clock(platform::ticks());
             clickPlaylist(pane, QStringLiteral("Long"));
             clock.advance(120);
             ASSERT_TRUE(previewShows(s, QStringLiteral("Long"), 1500));
         }
         EXPECT_FALSE(drawn.texts.filter(QRegularExpression(QStringLiteral("^ \\d+%$"))).isEmpty())
             << drawn.texts.join(u'|').toStdString();
     }},
};

class PlaylistPaneRoadsProgram : public ::testing::TestWithParam<Case> {};

TEST_P(PlaylistPaneRoadsProgram, Case) {
    StationProgram station;
    ASSERT_TRUE(station.ready(3));
    GetParam().run(station);
}

INSTANTIATE_TEST_SUITE_P(Roads, PlaylistPaneRoadsProgram, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
