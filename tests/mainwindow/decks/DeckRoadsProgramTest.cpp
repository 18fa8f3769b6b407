// What the window does for a deck's drops, in the program as main() builds it with imported
// MP3 tracks: a playlist row dropped on the idle deck waits next, a folder dropped there is
// imported, a music program's tracks dropped on the left deck are imported, listed in the
// library pane and the last one loaded, and with discrete outputs a track dropped on the deck on
// air while the other deck plays makes it the idle deck that waits with that track.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDragEnterEvent>
#include <QFile>
#include <QMimeData>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <functional>
#include <memory>

#include "../StationProgram.h"
#include "controls/ZuButton.h"
#include "controls/ZuListDrag.h"
#include "core/TR.h"
#include "import/ImportWindow.h"
#include "mainwindow/import/FormImport.h"
#include "mainwindow/mixer/Mixer.h"
#include "mainwindow/preferences/FormOutputs.h"
#include "platform/Seam.h"
#include "preferences/outputs/OutputDevicesPage.h"
#include "support/AnsweringAlert.h"
#include "support/MusicAppDrag.h"
#include "support/SentDrop.h"
#include "support/ThemedButtons.h"

namespace {

struct Case {
    const char* name;
    std::function<void(StationProgram&)> run;
};
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

// What a drag carries dragged onto a deck and dropped at its middle, as the toolkit hands a
// drop over: the drag enters and moves first.
void dropOnDeck(Controler& deck, const QMimeData& data) { sendDrop(deck, data); }

void dropRowOnDeck(Controler& deck, const QString& kind, std::int64_t record) {
    dropOnDeck(deck, *ZuListDrag::rowData(kind, record));
}

std::vector<std::int64_t> waiting(StationProgram& s) {
    std::vector<std::int64_t> rows;
    for (int p = 1; p <= s.playlist().cueCount(); ++p) rows.push_back(s.playlist().CuedRecord(p));
    return rows;
}

const Case kCases[] = {
    {"APlaylistRowDroppedOnTheIdleDeckWaitsNext",
     [](StationProgram& s) {
         const auto& t = s.tracks;
         s.queue({t[0], t[1], t[2]});
         ASSERT_TRUE(s.cued(t[0]));
         // The third row, selected as a click selects it, dragged onto the idle deck.
         s.playlist().listIndex(true, 3);
         dropRowOnDeck(*s.w->DeckNext, QStringLiteral("play"), t[2]);
         EXPECT_TRUE(waitUntil([&] { return s.playlist().CuedRecord(1) == t[2]; }, 30000));
         EXPECT_EQ(waiting(s), (std::vector<std::int64_t>{t[2], t[0], t[1]}));
         EXPECT_TRUE(s.cued(t[2])) << "the idle deck takes the dropped row";
     }},
    {"AFolderDroppedOnTheIdleDeckIsImportedIntoTheLibraryAlone",
     [](StationProgram& s) {
         QTemporaryDir folder;
         importedtracks::Track track;
         track.file = QStringLiteral("Dropped Folder Track.mp3");
         track.seconds = 3;
         ASSERT_TRUE(importedtracks::write(folder.path(), track));
         s.queue({s.tracks[0]});
         ASSERT_TRUE(s.cued(s.tracks[0]));
         const std::int64_t before = zuDbMod::zuData().recordCount();
         // The operator takes the drop's import as it is asked for.
         ImportWindow& question = FormImport::attach(*s.w).importWindow();
         QTimer answer;
         QObject::connect(&answer, &QTimer::timeout, [&] {
             if (!question.isVisible()) return;
             answer.stop();
             ThemedButtons::click(question.DragDialogOK());
         });
         answer.start(20);
         AnsweringAlert summary;
         ScopedSeam<encodedecode::AlertService> alerts(&summary);
         QMimeData data;
         data.setUrls({QUrl::fromLocalFile(folder.path())});
         dropOnDeck(*s.w->DeckNext, data);
         ASSERT_TRUE(
             waitUntil([&] { return zuDbMod::zuData().recordCount() == before + 1; }, 30000))
             << "the folder's track is imported";
         EXPECT_EQ(zuDbMod::zuData().filename(before + 1, 0), track.file);
         EXPECT_EQ(waiting(s), std::vector<std::int64_t>{s.tracks[0]})
             << "the import adds nothing to the playlist";
         EXPECT_TRUE(s.cued(s.tracks[0]));
     }},
    {"AMusicProgramsTracksDroppedOnTheLeftDeckAreListedInTheLibraryPaneAndTheLastLoaded",
     [](StationProgram& s) {
         QTemporaryDir folder;
         QStringList locations;
         for (const char* name : {"Dragged One.mp3", "Dragged Two.mp3"}) {
             importedtracks::Track track;
             track.file = QString::fromUtf8(name);
             track.seconds = 3;
             ASSERT_TRUE(importedtracks::write(folder.path(), track));
             locations << QUrl::fromLocalFile(folder.filePath(track.file)).toString();
         }
         // The library pane lists the whole library, as it does once the import is over.
         ZuList& library = *s.w->cLibrary()->list();
         ASSERT_TRUE(waitUntil([&] { return library.listCount == 3; }, 30000));
         const std::int64_t before = zuDbMod::zuData().recordCount();
         Controler& left = s.w->DeckNext->isLeftController() ? *s.w->DeckNext : *s.w->DeckCurrent;
         ASSERT_TRUE(left.isLeftController());
         QMimeData data;
         data.setData(ZuListDrag::mimeType(QStringLiteral("itun")),
                      musicAppDrag(locations, {1, 2}));
         dropOnDeck(left, data);
         ASSERT_TRUE(
             waitUntil([&] { return zuDbMod::zuData().recordCount() == before + 2; }, 30000))
             << "the dragged tracks are imported";
         EXPECT_TRUE(waitUntil([&] { return library.listCount == 5; }, 30000))
             << "the library pane lists " << library.listCount << " tracks";
         std::vector<std::int64_t> listed;
         for (int row = 1; row <= library.listCount; ++row) listed.push_back(library.recordAt(row));
         for (const std::int64_t added : {before + 1, before + 2})
             EXPECT_TRUE(std::find(listed.begin(), listed.end(), added) != listed.end())
                 << "record " << added << " is not listed";
         EXPECT_TRUE(waitUntil([&] { return left.dbRecord() == before + 2; }, 30000))
             << "the left deck holds " << left.dbRecord();
     }},
    // A library row of a stream whose address the stream player refuses, dropped on the left
    // deck with nothing on air: the operator is told of the stream by its address, not of a
    // missing file, and a track dropped after it loads there.
    {"ARefusedStreamDroppedOnTheLeftDeckNamesTheStreamAndTheDeckTakesTheNextDrop",
     [](StationProgram& s) {
         const std::int64_t stream = addRefusedStream();
         AnsweringAlert alert;
         ScopedSeam<encodedecode::AlertService> alerts(&alert);
         Controler& left = s.w->DeckNext->isLeftController() ? *s.w->DeckNext : *s.w->DeckCurrent;
         selectInLibrary(s, stream);
         dropRowOnDeck(left, QStringLiteral("song"), stream);
         ASSERT_TRUE(waitUntil([&] { return !alert.shown.isEmpty(); }, 30000))
             << "the operator is told";
         EXPECT_EQ(alert.shown[0].toStdString(), refusedStreamTold());
         EXPECT_FALSE(s.w->DeckCurrent->playing || s.w->DeckNext->playing) << "nothing went on air";
         alert.shown.clear();
         selectInLibrary(s, s.tracks[1]);
         dropRowOnDeck(left, QStringLiteral("song"), s.tracks[1]);
         EXPECT_TRUE(
             waitUntil([&] { return left.dbRecord() == s.tracks[1] && left.Length() > 0; }, 30000))
             << "the left deck holds " << left.dbRecord();
         EXPECT_TRUE(alert.shown.isEmpty()) << alert.shown.join(' ').toStdString();
     }},
    {"WithDiscreteOutputsATrackDroppedOnTheDeckOnAirWhileTheOtherPlaysWaitsOnIt",
     [](StationProgram& s) {
         const auto& t = s.tracks;
         AnsweringAlert replace(2);
         ScopedSeam<encodedecode::AlertService> alerts(&replace);
         QCheckBox& discrete = *s.w->outputs()->devicesPage()->discreteBox();
         discrete.setChecked(true);
         ASSERT_TRUE(s.w->discreteoutput);
         s.queue({t[0], t[1], t[2]});
         ASSERT_TRUE(s.play());
         ASSERT_TRUE(s.cued(t[1]));
         Controler& onAir = *s.w->DeckCurrent;
         Controler& idle = *s.w->DeckNext;
         ZuButtonMod::ZuButton& advance = *s.w->mixerWin->advance();
         // The Advance button's icon points the way the crossfader goes: mirrored while the
         // right deck is next.
         ASSERT_EQ(advance.drawIconFlipped, !idle.isLeftController());
         // The idle deck started by its Play button, heard on its own output.
         OpenedProgram::press(idle.playbutt);
         ASSERT_TRUE(waitUntil([&] { return idle.playing && s.w->movieticks > 0; }, 30000));
         replace.shown.clear();
         selectInLibrary(s, t[0]);
         dropRowOnDeck(onAir, QStringLiteral("song"), t[0]);
         // The deck on air is asked for, and given up: the other deck is on air now, and the
         // dropped track waits on the deck it was dropped on.
         ASSERT_TRUE(waitUntil([&] { return s.w->DeckNext == &onAir; }, 30000));
         ASSERT_EQ(replace.shown.size(), 1u);
         EXPECT_TRUE(replace.shown[0].startsWith(onAir.isLeftController()
                                                     ? TR::TRWarning_TheLeftDeckIsPlaying_()
                                                     : TR::TRWarning_TheRightDeckIsPlaying_()))
             << replace.shown[0].toStdString();
         EXPECT_EQ(s.w->DeckCurrent, &idle);
         EXPECT_FALSE(advance.value());
         EXPECT_EQ(advance.drawIconFlipped, !onAir.isLeftController());
         EXPECT_TRUE(s.cued(t[0])) << "the dropped track waits on the deck it was dropped on";
         // The row the idle deck played has become the row on air.
         EXPECT_EQ(waiting(s), (std::vector<std::int64_t>{t[0], t[2]}));
     }},
};

class DeckRoadsProgram : public ::testing::TestWithParam<Case> {};

TEST_P(DeckRoadsProgram, Case) {
    StationProgram station(3);
    ASSERT_TRUE(station.ready(3));
    GetParam().run(station);
}

INSTANTIATE_TEST_SUITE_P(Roads, DeckRoadsProgram, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
