// Cue-sheet sub-tracks on the program as main() builds it: once the current deck's track has
// a cue sheet, each sub-track the play position enters is logged as a play of record 0 and
// shown as the album line of the now-playing display, while the library keeps the record's
// own album.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "core/SettingsIds.h"
#include "core/encodedecode_paths.h"
#include "core/encodedecode_settings.h"
#include "decks/Controler.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "logging/playlog/PlayLog.h"
#include "mainwindow/Program.h"
#include "mainwindow/form1.h"
#include "mainwindow/onair/MainLoopWindow.h"
#include "playback/AVEngine.h"
#include "support/ProgramOpening.h"

namespace {

TEST(CueSheetProgram, SubTracksAreLoggedAndShownAsThePositionMoves) {
    qputenv("KELVARA_AUDIO", "null");
    QTemporaryDir data;
    ASSERT_TRUE(data.isValid());
    programopening::useDataFolder(data);
    Program program;
    form1* window = programopening::openAndShow(program);
    ASSERT_NE(window, nullptr);
    Controler* deck = window->DeckCurrent ? window->DeckCurrent : window->ControllerLeft;
    ASSERT_NE(deck, nullptr);
    ASSERT_TRUE(deck->hasHost());
    window->DeckCurrent = deck;
    zuDb& db = zuDbMod::zuData();
    const auto mix = db.newRecord();
    db.title(mix, 0, QStringLiteral("The Mix"));
    db.album(mix, 0, QStringLiteral("Live Sets"));
    deck->setDbRecord(mix);
    deck->LengthSegueTimeOverride = 900;
    deck->host().cueSheet[deck->Channel] = QStringLiteral(
        "TITLE \"The Mix\"\nTRACK 01 AUDIO\n TITLE \"Intro\"\n PERFORMER \"DJ X\"\n"
        " INDEX 01 00:00:00\nTRACK 02 AUDIO\n TITLE \"Peak\"\n INDEX 01 05:00:00\n");
    window->currentPlayingRecord = mix;

    const auto logged = [] {
        int plays = 0;
        for (const PlayLog::Entry& e : PlayLog::instance().queue()) plays += e.record == 0;
        return plays;
    };
    const int before = logged();
    window->movieticks = 10;
    window->onAir().cueSheets().halfSecond();
    EXPECT_EQ(logged(), before + 1);
    EXPECT_EQ(db.title(0, 0), "Intro");
    EXPECT_EQ(db.artist(0, 0), "DJ X");
    EXPECT_EQ(db.segueTime(0, 0), "05:00.00");
    EXPECT_TRUE(window->nowPlaying.info.startsWith("Intro - DJ X"))
        << window->nowPlaying.info.toStdString();
    EXPECT_EQ(db.album(mix, 0), "Live Sets");

    window->onAir().cueSheets().halfSecond();  // the same sub-track: no second play
    EXPECT_EQ(logged(), before + 1);
    window->movieticks = 301;
    window->onAir().cueSheets().halfSecond();
    EXPECT_EQ(logged(), before + 2);
    EXPECT_EQ(db.title(0, 0), "Peak");
}

}  // namespace
