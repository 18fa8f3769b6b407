// The ambient video playlist's side of the main window, in the program as main() builds it
// with imported MP3 tracks: library rows dragged in bring the library's whole selection; the
// Random button asks first unless the program's dialogs are off; a row whose file is gone is
// logged and reported as it is passed over, and one whose file was cut short gives way to the
// next where its sound ends; Space typed into the list previews its selected
// track; the pane's close button gives the right-hand area back to the playlist; and with the
// video window full screen, an item without a picture brings the menu bar back and a movie
// hides it again.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDragEnterEvent>
#include <QFile>
#include <QMimeData>
#include <QTest>
#include <functional>

#include "../../platform/VideoTestMovie.h"
#include "../StationProgram.h"
#include "controls/ZuBevelHeader.h"
#include "controls/ZuListDrag.h"
#include "controls/ZuPushButton.h"
#include "controls/ZuPushButtonV1.h"
#include "controls/ZuSearchHeader.h"
#include "core/SettingsIds.h"
#include "core/TR.h"
#include "logging/report1.h"
#include "mainwindow/media/FormAmbient.h"
#include "mainwindow/panes/RightPaneViews.h"
#include "media/ambient/AmbientListBox.h"
#include "media/ambient/AmbientPlaylistControl.h"
#include "platform/Seam.h"
#include "platform/TickClock.h"
#include "platform/video/VideoPresentation.h"
#include "playback/AVEngine.h"
#include "support/AnsweringAlert.h"
#include "support/PlayLogLines.h"
#include "support/ProgramOpening.h"
#include "support/SentDrop.h"

namespace {

struct Case {
    const char* name;
    std::function<void(StationProgram&)> run;
    OpenedProgram::StoredSettings stored = {};
};
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

AmbientPlaylistControl& ambientPane(StationProgram& s) { return FormAmbient::of(*s.w)->pane(); }

bool rightPaneShows(StationProgram& s, const char* view) {
    return s.w->currentViewRight.compare(QLatin1String(view), Qt::CaseInsensitive) == 0;
}

// The Ambient button's view: a switch too soon after the last one is refused, so it is asked
// again until taken.
void showAmbient(StationProgram& s) {
    RightPaneViews& views = RightPaneViews::of(*s.w);
    ASSERT_TRUE(waitUntil(
        [&] {
            views.AmbientView(false);
            return rightPaneShows(s, "ambient");
        },
        30000));
}

std::vector<std::int64_t> ambientRecords(StationProgram& s) {
    AmbientListBox& rows = *ambientPane(s).avList();
    std::vector<std::int64_t> records;
    for (int row = 0; row < rows.RowCount(); ++row)
        records.push_back(rows.Cell(row, AmbientPlaylistControl::RecordCell).toLongLong());
    return records;
}

// Rows of `kind` dragged onto the list's viewport and dropped at its middle.
void dropOn(AmbientListBox& list, const QString& kind, std::int64_t record) {
    sendDrop(*list.viewport(), *ZuListDrag::rowData(kind, record));
}

// The ambient list's switch, as a click on it.
void pressPlay(AmbientPlaylistControl& pane) {
    pane.playmode()->open();
    QTest::mouseClick(pane.playmode()->b1(), Qt::LeftButton, {},
                      pane.playmode()->b1()->rect().center());
}

// The Random button with the ambient list on the right: the questions it asked.
QStringList randomizeAmbient(StationProgram& s) {
    showAmbient(s);
    AmbientPlaylistControl& pane = ambientPane(s);
    for (const std::int64_t r : s.tracks) pane.AddRow(r, false);
    AnsweringAlert no(1);
    ScopedSeam<encodedecode::AlertService> alerts(&no);
    s.w->randomButt()->setEnabled(true);
    OpenedProgram::press(s.w->randomButt());
    return no.shown;
}

const Case kCases[] = {
    {"LibraryRowsDraggedInBringTheLibrarysWholeSelection",
     [](StationProgram& s) {
         showAmbient(s);
         s.w->displaysongs(true);
         ZuList& library = *s.w->cLibrary()->list();
         ASSERT_TRUE(waitUntil([&] { return library.listCount == 3; }, 30000));
         // The first and the last track selected with Command, the last dragged.
         for (int row = 1; row <= library.listCount; ++row)
             library.setSelected(row, library.recordAt(row) != s.tracks[1]);
         library.updateSelectionCount();
         s.w->multiSelectList = &library;
         dropOn(*ambientPane(s).avList(), QStringLiteral("song"), s.tracks[2]);
         EXPECT_EQ(ambientRecords(s), (std::vector<std::int64_t>{s.tracks[0], s.tracks[2]}));
     }},
    {"TheRandomButtonAsksBeforeItShufflesTheAmbientList",
     [](StationProgram& s) {
         const QStringList asked = randomizeAmbient(s);
         EXPECT_EQ(asked, QStringList{TR::TRAreYouSureYouWantToRandomizeThePlaylist_()});
     }},
    {"WithTheDialogsOffTheRandomButtonShufflesWithoutAsking",
     [](StationProgram& s) {
         const QStringList asked = randomizeAmbient(s);
         EXPECT_TRUE(asked.isEmpty()) << asked.join(u'|').toStdString();
         std::vector<std::int64_t> rows = ambientRecords(s), tracks = s.tracks;
         std::sort(rows.begin(), rows.end());
         std::sort(tracks.begin(), tracks.end());
         EXPECT_EQ(rows, tracks) << "the same rows, shuffled";
     },
     {{SettingsIds::DialogsOff, QStringLiteral("1")}}},
    {"ARowWhoseFileIsGoneIsLoggedAndReportedAndPassedOver",
     [](StationProgram& s) {
         const QString gone = zuDbMod::zuData().filepath(s.tracks[0], 0);
         ASSERT_TRUE(QFile::remove(s.fileOf(s.tracks[0])));
         AmbientPlaylistControl& pane = ambientPane(s);
         pane.AddRow(s.tracks[0], false);
         pane.AddRow(s.tracks[1], false);
         pane.cuePos = 0;
         const QString reportBefore = report1::instance().text();
         pressPlay(pane);
         ASSERT_TRUE(pane.running());
         EXPECT_EQ(pane.cuePos, 1) << "the next row plays";
         const QString reported = report1::instance().text().mid(reportBefore.size());
         EXPECT_TRUE(reported.contains(TR::TRMissingFile_col() + QStringLiteral(" Track 01")))
             << reported.toStdString();
         const QString line = TR::TRMissing() + QStringLiteral(": ") + gone;
         EXPECT_TRUE(waitUntil([&] { return playLogWritten().contains(line); }, 20000))
             << line.toStdString();
         pressPlay(pane);
     }},
    // A track imported whole whose file has since lost its second half, its header still
    // stating the whole 8 s: the next row follows where its sound ends.
    {"AFileCutShortGivesWayToTheNextRowWhereItsSoundEnds",
     [](StationProgram& s) {
         const std::int64_t cut = s.importThenCutInHalf(QStringLiteral("Cut Short.mp3"), 8);
         ASSERT_GT(cut, 0);
         AmbientPlaylistControl& pane = ambientPane(s);
         pane.AddRow(cut, false);
         pane.AddRow(s.tracks[1], false);
         pane.cuePos = 0;
         pressPlay(pane);
         ASSERT_TRUE(pane.running());
         EXPECT_TRUE(waitUntil([&] { return pane.cuePos == 1; }, 20000)) << "the next row follows";
         pressPlay(pane);
     }},
    {"SpaceTypedIntoTheListPreviewsItsSelectedTrack",
     [](StationProgram& s) {
         showAmbient(s);
         AmbientPlaylistControl& pane = ambientPane(s);
         pane.AddRow(s.tracks[0], false);
         pane.AddRow(s.tracks[1], false);
         AmbientListBox& list = *pane.avList();
         // The pane has slid in: its list takes the keys and the clicks.
         ASSERT_TRUE(
             waitUntil([&] { return list.hasFocus() && list.viewport()->width() > 100; }, 30000));
         // A click on the second row selects it for the window.
         QTest::mouseClick(
             list.viewport(), Qt::LeftButton, {},
             list.visualRect(list.model()->index(1, AmbientPlaylistControl::TitleCell)).center());
         ASSERT_EQ(s.w->currentSelectedRecord, s.tracks[1]);
         QTest::keyClick(&list, Qt::Key_Space);
         EXPECT_TRUE(
             waitUntil([&] { return s.w->eplay > 0 && s.w->previewRecord == s.tracks[1]; }, 30000))
             << "previewing " << s.w->previewRecord;
         QTest::keyClick(&list, Qt::Key_Space);
         EXPECT_TRUE(waitUntil([&] { return s.w->eplay <= 0; }, 30000)) << "and stopped again";
     }},
    {"ThePanesCloseButtonGivesTheRightHandAreaBackToThePlaylist",
     [](StationProgram& s) {
         showAmbient(s);
         // The view switches refuse a click within a second of the last switch.
         ASSERT_TRUE(waitUntil(
             [&] {
                 return platform::ticks() - s.w->swappingDisplay >= RightPaneViews::kGuardTicks;
             },
             30000));
         ZuBevelHeader& bar = *ambientPane(s).header()->header();
         ASSERT_TRUE(bar.closeButton);
         const QPoint close(11, bar.height() / 2);
         QMouseEvent hover(QEvent::MouseMove, QPointF(close), QPointF(bar.mapToGlobal(close)),
                           Qt::NoButton, Qt::NoButton, Qt::NoModifier);
         QApplication::sendEvent(&bar, &hover);
         QTest::mousePress(&bar, Qt::LeftButton, {}, close);
         QTest::mouseRelease(&bar, Qt::LeftButton, {}, close);
         EXPECT_TRUE(rightPaneShows(s, "playlist")) << s.w->currentViewRight.toStdString();
         EXPECT_TRUE(s.playlist().isVisible());
     }},
    {"FullScreenTheMenuBarComesBackForATrackAndGoesForAMovie",
     [](StationProgram& s) {
         const QString movie =
             videotest::makeMovie(QDir(s.media.path()).filePath(QStringLiteral("Clip.mkv")));
         ASSERT_FALSE(movie.isEmpty()) << "no ffmpeg tool to make a movie";
         ASSERT_TRUE(importedtracks::write(s.media.path(), {QStringLiteral("Short.mp3"), 1.5}));
         const std::map<QString, std::int64_t> imported =
             importedtracks::importFolder(*s.w, s.media.path());
         ASSERT_EQ(imported.count(QStringLiteral("Clip.mkv")), 1u);
         ASSERT_EQ(imported.count(QStringLiteral("Short.mp3")), 1u);
         const std::int64_t clip = imported.at(QStringLiteral("Clip.mkv"));
         const std::int64_t track = imported.at(QStringLiteral("Short.mp3"));
         ASSERT_TRUE(programopening::chooseInTheMainWindow(s.w, "VideoAlwaysOn"));
         ASSERT_TRUE(programopening::chooseInTheMainWindow(s.w, "VideoFullScreen"));
         AVEngine& video = avengine::host();
         ASSERT_TRUE(waitUntil([&] { return video.isVisible() && video.isFullScreen(); }, 30000));
         platform::VideoPresentation& desktop = Seam<platform::VideoPresentation>::get();
         desktop.setSystemUIMode(3);
         AmbientPlaylistControl& pane = ambientPane(s);
         pane.AddRow(track, false);
         pane.AddRow(clip, false);
         pane.cuePos = 0;
         pressPlay(pane);
         ASSERT_TRUE(pane.running());
         EXPECT_EQ(desktop.systemUIMode(), 0) << "a track without a picture shows the menu bar";
         EXPECT_TRUE(waitUntil([&] { return pane.cuePos == 1; }, 20000));
         EXPECT_EQ(desktop.systemUIMode(), 3) << "a movie hides it";
         pressPlay(pane);
     }},
};

class AmbientRoadsProgram : public ::testing::TestWithParam<Case> {};

TEST_P(AmbientRoadsProgram, Case) {
    StationProgram station(3, 30, GetParam().stored);
    ASSERT_TRUE(station.ready(3));
    GetParam().run(station);
}

INSTANTIATE_TEST_SUITE_P(Roads, AmbientRoadsProgram, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
