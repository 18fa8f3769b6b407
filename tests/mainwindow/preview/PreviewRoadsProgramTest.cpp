// What the window does for the preview strip, in the program as main() builds it with imported
// MP3 tracks: its end and step buttons jump the preview, also the preview of a file cut
// short, which ends where its sound does; a track whose file no longer decodes
// says why, with where its file lies, and stops, and a tempo tapped on the strip goes into the
// file's tag and the library's BPM order once the taps have rested.
#include <gtest/gtest.h>

#include <QFile>
#include <QTest>
#include <functional>

#include "../StationProgram.h"
#include "app/menus/Menu.h"
#include "app/menus/MenuCommands.h"
#include "controls/SkinColor.h"
#include "controls/ZuButton.h"
#include "controls/ZuLabelColor.h"
#include "core/SettingsIds.h"
#include "core/TR.h"
#include "core/encodedecode_settings.h"
#include "platform/Seam.h"
#include "playback/AVEngine.h"
#include "playback/MyPlayer.h"
#include "support/AnsweringAlert.h"
#include "tools/wait1.h"

namespace {

struct Case {
    const char* name;
    std::function<void(StationProgram&)> run;
};
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

constexpr std::int64_t kPreviewPlayer = 5;

MyPlayer& previewPlayer() { return *avengine::host().player(kPreviewPlayer); }

// The library pane showing every track, and the record's row clicked.
void clickInLibrary(StationProgram& s, std::int64_t record) {
    s.w->displaysongs(true);
    ZuList& list = *s.w->cLibrary()->list();
    ASSERT_TRUE(waitUntil([&] { return list.listCount >= 1 && list.rowCount > 0; }, 30000));
    const int pitch = list.rowHeight + list.rowSpace;
    for (int row = 1; row <= list.listCount; ++row) {
        if (list.recordAt(row) != record) continue;
        const QPoint at = list.mapTo(s.w, QPoint(60, (row - 1) * pitch + pitch / 2));
        QTest::mouseClick(s.w->windowHandle(), Qt::LeftButton, {}, at);
        ASSERT_TRUE(waitUntil([&] { return s.w->currentSelectedRecord == record; }, 30000));
        return;
    }
    FAIL() << "no library row of " << record;
}

void clickThePreviewButton(StationProgram& s) { OpenedProgram::press(s.w->previewbutt()); }

// The record previewing from the preview button.
void preview(StationProgram& s, std::int64_t record) {
    clickInLibrary(s, record);
    clickThePreviewButton(s);
    ASSERT_TRUE(waitUntil(
        [&] {
            return s.w->eplay > 0 && s.w->previewRecord == record && previewPlayer().isPlaying();
        },
        30000));
}

// A strip button pressed and let go at once, as the operator clicks it.
void click(ZuButtonMod::ZuButton* button) { OpenedProgram::press(button); }

// The tempo kept with the track's file, as the program reads it back; empty for none.
QString bpmTagOf(const QString& file) {
    return encodedecode::resRead(SettingsIds::TrackBpm, QFileInfo(file));
}

const Case kCases[] = {
    {"TheStripsEndAndStepButtonsJumpThePreview",
     [](StationProgram& s) {
         preview(s, s.tracks[0]);
         const double length = s.w->eplay;
         ASSERT_GT(length, 20);
         click(s.w->pplayend());
         EXPECT_TRUE(waitUntil([&] { return previewPlayer().GetPosition() > length - 16; }, 30000))
             << "the end's last seconds: " << previewPlayer().GetPosition();
         const double atEnd = previewPlayer().GetPosition();
         click(s.w->pmoveback());
         EXPECT_TRUE(waitUntil([&] { return previewPlayer().GetPosition() < atEnd - 3; }, 30000))
             << "a step back from " << atEnd << ": " << previewPlayer().GetPosition();
         EXPECT_TRUE(previewPlayer().isPlaying());
         clickThePreviewButton(s);
         EXPECT_TRUE(waitUntil([&] { return s.w->eplay == 0; }, 30000));
     }},
    // A track imported whole whose file has since lost its second half, its header still
    // stating the whole 40 s: the preview is as long as what the file holds, its end button
    // plays the last seconds of that, and it stops at that end.
    {"APreviewOfAFileCutShortEndsWhereItsSoundEnds",
     [](StationProgram& s) {
         const std::int64_t cut = s.importThenCutInHalf(QStringLiteral("Cut Short.mp3"), 40);
         ASSERT_GT(cut, 0);
         preview(s, cut);
         const double length = s.w->eplay;
         EXPECT_LT(length, 21);
         click(s.w->pplayend());
         EXPECT_TRUE(waitUntil(
             [&] {
                 const double at = previewPlayer().GetPosition();
                 return previewPlayer().isPlaying() && at > length - 16 && at < length - 1;
             },
             30000))
             << "the last seconds of its sound: " << previewPlayer().GetPosition();
         // At its end, as the host tells a track's end (the AVAudioPlayer engine then reads
         // its length half a second short, its position the whole, once its end notice came).
         EXPECT_TRUE(waitUntil(
             [&] {
                 return !previewPlayer().isPlaying() &&
                        !(previewPlayer().GetDuration() > previewPlayer().GetPosition());
             },
             25000));
         EXPECT_NEAR(previewPlayer().GetPosition(), length, 0.05) << "where its sound ends";
     }},
    {"APreviewOfATrackWhoseFileNoLongerDecodesSaysWhyAndStops",
     [](StationProgram& s) {
         const std::int64_t record = s.tracks[1];
         QFile file(s.fileOf(record));
         ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
         file.write(QByteArray(64 * 1024, '\x5a'));
         file.close();
         AnsweringAlert alert;
         ScopedSeam<encodedecode::AlertService> alerts(&alert);
         clickInLibrary(s, record);
         clickThePreviewButton(s);
         ASSERT_TRUE(waitUntil([&] { return !alert.shown.isEmpty(); }, 30000))
             << "the operator is told";
         EXPECT_TRUE(alert.shown[0].contains(QStringLiteral("Track 02")))
             << alert.shown[0].toStdString();
         EXPECT_TRUE(alert.shown[0].contains(QStringLiteral("\n\n")))
             << "the error's two lines: " << alert.shown[0].toStdString();
         // The second says where the file lies: its folder and name end the location shown.
         const QFileInfo where(s.fileOf(record));
         EXPECT_TRUE(alert.shown[0]
                         .section(QStringLiteral("\n\n"), 1)
                         .endsWith(where.dir().dirName() + u'/' + where.fileName()))
             << alert.shown[0].toStdString();
         EXPECT_EQ(s.w->eplay, 0) << "the preview stopped";
         EXPECT_FALSE(s.w->previewbutt()->value());
         EXPECT_FALSE(previewPlayer().isPlaying());
     }},
    // A stream row whose address the stream player refuses: the operator is told of the
    // stream by its address, not of a missing file; the preview is left empty and previews
    // the next track, and the track on air plays on.
    {"APreviewOfARefusedStreamNamesTheStreamAndLeavesThePreviewUsable",
     [](StationProgram& s) {
         s.queue({s.tracks[0]});
         ASSERT_TRUE(s.play());
         const std::int64_t stream = addRefusedStream();
         AnsweringAlert alert;
         ScopedSeam<encodedecode::AlertService> alerts(&alert);
         clickInLibrary(s, stream);
         clickThePreviewButton(s);
         ASSERT_TRUE(waitUntil([&] { return !alert.shown.isEmpty(); }, 30000))
             << "the operator is told";
         EXPECT_EQ(alert.shown[0].toStdString(), refusedStreamTold());
         EXPECT_EQ(s.w->eplay, 0) << "the preview stopped";
         EXPECT_FALSE(s.w->previewbutt()->value());
         EXPECT_TRUE(s.w->DeckCurrent->playing && s.w->DeckCurrent->dbRecord() == s.tracks[0])
             << "the track on air plays on";
         alert.shown.clear();
         preview(s, s.tracks[1]);
         EXPECT_TRUE(alert.shown.isEmpty());
     }},
    {"ATempoTappedOnTheStripGoesIntoTheFileAndTheLibrarysBpmOrder",
     [](StationProgram& s) {
         ZuList& library = *s.w->cLibrary()->list();
         ASSERT_TRUE(Menu::instance().commands().dispatchTo(s.w, QStringLiteral("SortLibBPM")));
         ASSERT_TRUE(waitUntil([&] { return library.listCount == 3; }, 30000));
         // No track has a tempo yet: the last row's gets one.
         const std::int64_t record = library.recordAt(3);
         preview(s, record);
         SkinColor::ZuLabelColor& readout = *s.w->previewBPM();
         const QColor theme = readout.TextColor();
         zuDb& db = zuDbMod::zuData();
         db.libraryChanged(false);
         for (int tap = 0; tap < 3; ++tap) {
             if (tap > 0) QTest::qWait(400);  // the operator's taps, a beat apart
             click(s.w->PreviewBPMTap());
         }
         const QString bpm = db.bpm(record, 0);
         ASSERT_FALSE(bpm.isEmpty()) << "the taps gave a tempo";
         EXPECT_NE(readout.TextColor(), theme) << "the tapped tempo shows in its own colour";
         // Three seconds after the last tap the tempo is saved.
         EXPECT_TRUE(waitUntil([&] { return readout.TextColor() == theme; }, 30000))
             << "the readout back in the theme's colour";
         EXPECT_TRUE(db.libraryChanged());
         // The save is quicker than the wait sheet's delay: it is put away unseen.
         EXPECT_FALSE(wait1::instance().shown());
         EXPECT_FALSE(wait1::instance().isVisible());
         EXPECT_TRUE(waitUntil([&] { return library.recordAt(1) == record; }, 30000))
             << "the library's BPM order puts the only track with a tempo first: " << [&] {
                    std::string rows;
                    for (int row = 1; row <= library.listCount; ++row)
                        rows += std::to_string(library.recordAt(row)) + "=" +
                                db.bpm(library.recordAt(row), 0).toStdString() + " ";
                    return rows + "tapped " + std::to_string(record);
                }();
         EXPECT_TRUE(waitUntil(
             [&] { return bpmTagOf(s.fileOf(record)).toDouble() == bpm.toDouble(); }, 20000))
             << "the file's tag: \"" << bpmTagOf(s.fileOf(record)).toStdString() << "\", "
             << bpm.toStdString() << " tapped";
         clickThePreviewButton(s);
     }},
};

class PreviewRoadsProgram : public ::testing::TestWithParam<Case> {};

TEST_P(PreviewRoadsProgram, Case) {
    StationProgram station(3);
    ASSERT_TRUE(station.ready(3));
    GetParam().run(station);
}

INSTANTIATE_TEST_SUITE_P(Roads, PreviewRoadsProgram, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
