// What the window does for the sound-effect pads, in the program as main() builds it with
// imported MP3 tracks: library rows dragged onto the pads window become pads with the whole
// selection, Option held makes the pads' category the tracks' only one, and with discrete
// outputs a pad whose hot keys output is the next song's plays where the idle deck plays.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QTest>
#include <QWindow>
#include <functional>

#include "../StationProgram.h"
#include "app/menus/Menu.h"
#include "controls/ZuListDrag.h"
#include "core/TR.h"
#include "mainwindow/media/FormSoundEffects.h"
#include "mainwindow/preferences/FormOutputs.h"
#include "media/pads/PadListBox.h"
#include "media/pads/PadPlayer.h"
#include "media/pads/SoundEffects.h"
#include "platform/Seam.h"
#include "playback/AUPlayer.h"
#include "playback/AVAudioPlayer.h"
#include "playback/AVEngine.h"
#include "preferences/outputs/OutputDevicesPage.h"
#include "support/AnsweringAlert.h"
#include "support/SentDrop.h"
#include "support/WindowInFront.h"

namespace {

struct Case {
    const char* name;
    std::function<void(StationProgram&)> run;
};
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

SoundEffects& padsOf(StationProgram& s) { return FormSoundEffects::of(*s.w)->pads(); }

void showThePads(StationProgram& s) {
    SoundEffects& pads = padsOf(s);
    if (!pads.toggledOn()) {
        ASSERT_TRUE(enableMenuItemsInFront(s.w));
        QAction* item = Menu::instance().item(QStringLiteral("PlaybackSoundEffects"));
        ASSERT_TRUE(item && item->isEnabled());
        item->trigger();
    }
    ASSERT_TRUE(waitUntil([&] { return pads.isVisible(); }, 30000));
}

std::int64_t libraryRecord(StationProgram& s, int row) {
    return s.w->cLibrary()->list()->recordAt(row);
}

// A library row dragged onto the pad list and dropped at its middle.
void dropOnThePads(StationProgram& s, std::int64_t record) {
    sendDrop(*padsOf(s).ListBox1()->viewport(),
             *ZuListDrag::rowData(QStringLiteral("song"), record));
}

QStringList categoriesOf(std::int64_t record) {
    return zuDbMod::zuData().categories(record, 0).split(QLatin1Char(','), Qt::SkipEmptyParts);
}

// The output role the player host's routing left the player on.
QString outputRoleOf(MyPlayer* player) {
    if (auto* au = dynamic_cast<AUPlayer*>(player)) return au->lastOutputRole();
    if (auto* ava = dynamic_cast<AVAudioPlayer*>(player)) return ava->outputDeviceName;
    return {};
}

const Case kCases[] = {
    {"DraggedLibraryRowsBecomePadsWithTheSelectionAndOptionMakesTheirOnlyCategory",
     [](StationProgram& s) {
         zuDb& db = zuDbMod::zuData();
         db.addCategory(QStringLiteral("Jingles"));
         db.updateCatLists();
         showThePads(s);
         SoundEffects& pads = padsOf(s);
         const QString effects = pads.Category()->itemText(0);
         selectLibraryRows(s, 1, 2);
         const std::int64_t first = libraryRecord(s, 1), second = libraryRecord(s, 2);
         dropOnThePads(s, second);
         ASSERT_TRUE(pads.listRecords.contains(first)) << "the selection comes with the drag";
         ASSERT_TRUE(pads.listRecords.contains(second));
         EXPECT_EQ(categoriesOf(first), QStringList{effects});
         EXPECT_EQ(categoriesOf(second), QStringList{effects});

         // The pads of "Jingles": the first track dropped again with Option held.
         QComboBox& category = *pads.Category();
         QTest::mousePress(&category, Qt::LeftButton);
         const int jingles = category.findText(QStringLiteral("Jingles"));
         category.hidePopup();
         QTest::mouseRelease(&category, Qt::LeftButton);
         ASSERT_GE(jingles, 0);
         category.setCurrentIndex(jingles);
         selectLibraryRows(s, 1, 1);
         QTest::keyPress(s.w->windowHandle(), Qt::Key_Alt, Qt::AltModifier);
         dropOnThePads(s, first);
         QTest::keyRelease(s.w->windowHandle(), Qt::Key_Alt, Qt::NoModifier);
         EXPECT_EQ(categoriesOf(first), QStringList{QStringLiteral("Jingles")});
         EXPECT_EQ(categoriesOf(second), QStringList{effects}) << "the other track keeps its own";
         EXPECT_TRUE(pads.listRecords.contains(first));
     }},
    {"WithDiscreteOutputsAPadOfTheNextSongsOutputPlaysWhereTheIdleDeckPlays",
     [](StationProgram& s) {
         AnsweringAlert notices;
         ScopedSeam<encodedecode::AlertService> alerts(&notices);
         OutputDevicesPage& page = *s.w->outputs()->devicesPage();
         QComboBox& hotKeys = *page.devicePopup(OutputDevicesPage::Popup::HotKeys);
         const int nextSong = hotKeys.findText(TR::TRSameAsNextSong());
         ASSERT_GE(nextSong, 0);
         hotKeys.setCurrentIndex(nextSong);
         page.discreteBox()->setChecked(true);
         ASSERT_TRUE(s.w->discreteoutput);
         s.w->addHotkey(QStringLiteral("A"), s.tracks[2]);
         // The pad's hot key played and stopped: the output its player played on.
         const auto padOutput = [&] {
             typeHotKey(s.w, 'a');
             MyPlayer* pad = avengine::host().player(PadPlayer::kIndex);
             EXPECT_TRUE(pad && waitUntil([&] { return pad->isPlaying(); }));
             const QString on = outputRoleOf(pad);
             typeHotKey(s.w, 'a');
             EXPECT_TRUE(pad && waitUntil([&] { return !pad->isPlaying(); }));
             return on;
         };
         s.queue({s.tracks[0], s.tracks[1]});
         ASSERT_TRUE(s.cued(s.tracks[0]));
         // Each deck has an output of its own: the right deck the preview's.
         ASSERT_FALSE(s.w->DeckNext->isLeftController());
         EXPECT_EQ(padOutput(), QStringLiteral("outCue"));
         ASSERT_TRUE(s.play());
         ASSERT_TRUE(s.cued(s.tracks[1]));
         ASSERT_TRUE(s.w->DeckNext->isLeftController());
         EXPECT_EQ(padOutput(), QStringLiteral("outPlay"));
     }},
};

class PadRoadsProgram : public ::testing::TestWithParam<Case> {};

TEST_P(PadRoadsProgram, Case) {
    StationProgram station(3);
    ASSERT_TRUE(station.ready(3));
    GetParam().run(station);
}

INSTANTIATE_TEST_SUITE_P(Roads, PadRoadsProgram, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
