// The selection blink on the program's own window: a blink hides and shows the selection of
// the lists its mode names, then carries out the edit that waited for it; requests during a
// blink run after it in arrival order, or are dropped when the caller does not wait.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include "../playback/AVEngineTestSupport.h"
#include "controls/ZuList.h"
#include "controls/cPlaylistControl.h"
#include "core/SettingsIds.h"
#include "core/encodedecode_errors.h"
#include "core/encodedecode_paths.h"
#include "core/encodedecode_settings.h"
#include "core/encodedecode_state.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "mainwindow/Program.h"
#include "mainwindow/form1.h"
#include "mainwindow/playlist/FormPlaylistNeighbours.h"
#include "mainwindow/playlist/PlaylistNeighbours.h"
#include "platform/Seam.h"
#include "support/ProgramOpening.h"
#include "support/ToneStation.h"
#include "support/WaitUntil.h"

namespace {

class BlinkProgram : public ::testing::Test {
  protected:
    void SetUp() override {
        qputenv("KELVARA_AUDIO", "null");
        programopening::useDataFolder(data);
        w = programopening::openAndShow(program);
        // An error from the opening would stall the test behind the modal error report.
        EXPECT_FALSE(encodedecode::errorPending());
        ASSERT_NE(w, nullptr);
        zuDb& db = zuDbMod::zuData();
        for (int i = 0; i < 5; ++i) {
            const std::int64_t r = db.newRecord();
            db.title(r, 0, QStringLiteral("Row %1").arg(i));
            const QString path = QDir(data.path()).filePath(QStringLiteral("row%1.wav").arg(i));
            tonestation::writeTone(path, 440, 2);
            db.filepath(r, 0, encodedecode::ClassicPath(QFileInfo(path)));
            records.push_back(r);
        }
        list = w->cPlaylist()->list();
        for (std::int64_t r : records) list->insertRow(r, list->cueCount() + 1, false);
    }
    void TearDown() override {
        encodedecode::setQuitnow(false);
        program.finish(0);
    }
    PlaylistNeighbours& blink() { return Seam<PlaylistNeighbours>::get(); }
    // Until nothing blinks or waits to blink any more (about a third of a second a blink, far
    // longer on a busy machine).
    void settle() {
        auto* neighbours = dynamic_cast<FormPlaylistNeighbours*>(&blink());
        ASSERT_NE(neighbours, nullptr);
        const SelectionBlink& b = neighbours->blink();
        EXPECT_TRUE(waitUntil(
            [&] {
                QCoreApplication::processEvents();
                return b.idle();
            },
            30000));
    }
    std::vector<std::int64_t> rows() {
        std::vector<std::int64_t> all;
        for (int p = 1; p <= list->cueCount(); ++p) all.push_back(list->CuedRecord(p));
        return all;
    }

    // A settings store before the program's own, so that the data folder can be written.
    TestSettings settings;
    QTemporaryDir data;
    Program program;
    form1* w = nullptr;
    ZuList* list = nullptr;
    std::vector<std::int64_t> records;
};

TEST_F(BlinkProgram, RemovalTakesTheRowsSelectedWhenTheBlinkStarted) {
    list->listIndex(true, 2);
    blink().selectButtFlash(1, QStringLiteral("removefromPlaylist"), true);
    EXPECT_FALSE(list->drawSelection) << "the first phase hides the selection at once";
    list->listIndex(true, 4);  // the operator moves on meanwhile
    EXPECT_EQ(list->cueCount(), 5) << "nothing is removed before the blink ends";
    settle();
    EXPECT_TRUE(list->drawSelection);
    EXPECT_EQ(rows(), (std::vector<std::int64_t>{records[0], records[2], records[3], records[4]}));
}

TEST_F(BlinkProgram, RequestsDuringABlinkRunAfterItFirstInFirstOut) {
    list->listIndex(true, 2);
    blink().selectButtFlash(2, QString(), true);
    blink().selectButtFlash(1, QStringLiteral("removeFromPlaylist"), false);  // dropped
    blink().selectButtFlash(1, QStringLiteral("moveBottom"), true);
    blink().selectButtFlash(1, QStringLiteral("moveTop"), true);
    settle();
    settle();
    // The row went to the bottom first, then to the top.
    EXPECT_EQ(list->cueCount(), 5);
    EXPECT_EQ(list->CuedRecord(1), records[1]);
    // A request right after the last blink ended still runs.
    blink().selectButtFlash(1, QStringLiteral("moveBottom"), true);
    settle();
    EXPECT_EQ(list->CuedRecord(5), records[1]);
}

TEST_F(BlinkProgram, NothingHappensWhileTheProgramQuits) {
    list->listIndex(true, 2);
    encodedecode::setQuitnow(true);
    blink().selectButtFlash(1, QStringLiteral("removeFromPlaylist"), true);
    EXPECT_TRUE(list->drawSelection);
    settle();
    EXPECT_EQ(list->cueCount(), 5);
}

}  // namespace
