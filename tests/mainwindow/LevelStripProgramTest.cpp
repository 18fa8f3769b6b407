// The mixer's level strips in the program as main() builds it: a track loaded on the left
// deck links strip 0 to that deck's player (and one on the right deck strip 1 to its own), the main
// loop draws the playing track's level into it, a scrub of the playing deck ramps the real player's
// rate away and back, and the preference hides and shows the strips.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include "../playback/AVEngineTestSupport.h"
#include "controls/ZuButton.h"
#include "core/encodedecode_errors.h"
#include "core/encodedecode_paths.h"
#include "decks/Controler.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "mainwindow/Program.h"
#include "mainwindow/form1.h"
#include "mainwindow/mixer/Mixer.h"
#include "media/levelstrip/WaveViewer.h"
#include "platform/Seam.h"
#include "platform/TickClock.h"
#include "playback/AVEngine.h"
#include "playback/MyPlayer.h"
#include "preferences/WaveViewerSwitch.h"
#include "support/ProgramOpening.h"
#include "support/ToneStation.h"
#include "support/WaitUntil.h"

namespace {

bool until(const std::function<bool()>& done, int ms = 5000) {
    return waitUntil(
        [&] {
            QCoreApplication::processEvents();
            return done();
        },
        ms);
}

// A library record of a tone of 20 s written into the folder.
std::int64_t toneRecord(const QTemporaryDir& folder, const QString& title, double hertz) {
    const QString path = QDir(folder.path()).filePath(title + QStringLiteral(".wav"));
    tonestation::writeTone(path, hertz, 20);
    zuDb& db = zuDbMod::zuData();
    const std::int64_t record = db.newRecord();
    db.title(record, 0, title);
    db.filepath(record, 0, encodedecode::ClassicPath(QFileInfo(path)));
    db.sortDatabase(-1);
    return record;
}

int drawnPixels(const QImage& p, int rows) {
    int n = 0;
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < p.width(); ++x) n += qAlpha(p.pixel(x, y)) > 0;
    return n;
}

TEST(LevelStripProgram, ThePlayingDeckDrawsItsLevelAndAScrubRampsItsPlayer) {
    qputenv("KELVARA_AUDIO", "null");
    TestSettings settings;
    QTemporaryDir data;
    Program program;
    programopening::useDataFolder(data);
    form1* w = programopening::openAndShow(program);
    ASSERT_NE(w, nullptr);
    ASSERT_FALSE(encodedecode::errorPending());
    ASSERT_TRUE(w->displayWaveView) << "the strips are shown unless the preference hides them";

    const std::int64_t record = toneRecord(data, QStringLiteral("Tone"), 440.0);

    Controler& deck = *w->ControllerLeft;
    deck.Load(record);
    ASSERT_TRUE(until([&] { return deck.dbRecord() == record; }));
    WaveViewer& strip = *w->mixerWin->waveView(0);
    MyPlayer* player = avengine::host().player(deck.Channel);
    EXPECT_EQ(strip.player(), player);
    EXPECT_EQ(strip.channel, deck.Channel);
    ASSERT_NE(strip.deck(), nullptr);

    if (!w->mixerButt()->value()) w->mixer_click();
    ASSERT_TRUE(until([&] { return w->mixerButt()->value(); })) << "the mixer shown";
    deck.play_click();
    ASSERT_TRUE(until([&] { return player->GetPosition() > 1.0; }));
    ASSERT_TRUE(until([&] { return drawnPixels(strip.picture(), strip.height()) > 500; }))
        << "the tone's level drawn into the shown rows";
    EXPECT_GT(strip.lastDrawTime, 0);

    // A scrub a second ahead: the tick takes the rate well above the pitch, then back.
    strip.Scrub(1000);
    ASSERT_TRUE(strip.returnToNorm);
    strip.Update();
    EXPECT_GT(player->GetRate(), 1.5);
    ASSERT_TRUE(until([&] { return !strip.returnToNorm; }));
    EXPECT_NEAR(player->GetRate(), w->outpitch[std::size_t(deck.Channel)], 0.02);

    // The preference hides both strips and stops their updates; on again shows them.
    Seam<WaveViewerSwitch>::get().showWaveViewers(false);
    EXPECT_FALSE(w->displayWaveView);
    EXPECT_TRUE(strip.isHidden());
    EXPECT_TRUE(w->mixerWin->waveView(1)->isHidden());
    const std::int64_t drawn = strip.lastDrawTime;
    {
        // A tick on a clock moved on, run here: its display refresh has had its chance.
        platform::ManualTickClock clock(platform::ticks() + 600);
        w->mainloop();
    }
    EXPECT_EQ(strip.lastDrawTime, drawn);
    Seam<WaveViewerSwitch>::get().showWaveViewers(true);
    EXPECT_TRUE(w->displayWaveView);
    EXPECT_FALSE(strip.isHidden());

    // The right deck loading a track takes its own strip: the left deck on air keeps its one.
    const std::int64_t next = toneRecord(data, QStringLiteral("Second"), 660.0);
    Controler& right = *w->ControllerRight;
    right.Load(next);
    WaveViewer& rightStrip = *w->mixerWin->waveView(1);
    // The track is cued on the right deck, which then links its strip.
    ASSERT_TRUE(until([&] { return right.dbRecord() == next && rightStrip.player() != nullptr; }));
    EXPECT_EQ(rightStrip.player(), avengine::host().player(right.Channel));
    ASSERT_NE(rightStrip.deck(), nullptr);
    EXPECT_FALSE(rightStrip.deck()->isLeftController());
    EXPECT_EQ(strip.player(), player);
    ASSERT_NE(strip.deck(), nullptr);
    EXPECT_TRUE(strip.deck()->isLeftController());
    program.finish(0);
}

}  // namespace
