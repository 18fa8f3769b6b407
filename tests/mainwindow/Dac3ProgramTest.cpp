// The DAC-3's reports on the program's own window: the deck buttons (bends held and
// released, cue memories, loops, pitch reset and lock, skips, play/pause), the pitch fader,
// and a report addressed to no deck section, which reaches only the buttons that need none.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include "../playback/AVEngineTestSupport.h"
#include "controls/ZuButton.h"
#include "controls/ZuPushButton.h"
#include "core/SettingsIds.h"
#include "core/encodedecode_errors.h"
#include "core/encodedecode_paths.h"
#include "core/encodedecode_settings.h"
#include "decks/Controler.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "mainwindow/Program.h"
#include "mainwindow/devices/ControllerHardware.h"
#include "mainwindow/form1.h"
#include "platform/Seam.h"
#include "support/ProgramOpening.h"
#include "support/ToneStation.h"
#include "support/WaitUntil.h"

namespace {

class Dac3Program : public ::testing::Test {
  protected:
    void SetUp() override {
        qputenv("KELVARA_AUDIO", "null");
        programopening::useDataFolder(data);
        w = programopening::openAndShow(program);
        ASSERT_NE(w, nullptr);
        ASSERT_FALSE(encodedecode::errorPending());
        zuDb& db = zuDbMod::zuData();
        const QString path = QDir(data.path()).filePath(QStringLiteral("tone.wav"));
        tonestation::writeTone(path, 440, 20);
        record = db.newRecord();
        db.title(record, 0, QStringLiteral("Tone"));
        db.filepath(record, 0, encodedecode::ClassicPath(QFileInfo(path)));
        db.bpm(record, 0, QStringLiteral("120"));
        left().Load(record);
        ASSERT_TRUE(until([&] { return left().dbRecord() == record; }));
        left().cuebutt_click();
    }
    void TearDown() override { program.finish(0); }

    Controler& left() { return *w->ControllerLeft; }
    Controler& right() { return *w->ControllerRight; }
    bool until(const std::function<bool()>& done, int ms = 3000) {
        return waitUntil(
            [&] {
                QCoreApplication::processEvents();
                return done();
            },
            ms);
    }
    // One report from section `section` (0 left, 255 right): button `bit` alone down (-1:
    // all up), the fader at `fader`, the jog still.
    void report(int section, int bit, int fader = 0) {
        const std::uint32_t word = bit < 0 ? 0xFFFFFFFFu : ~(1u << bit);
        QByteArray r(9, '\0');
        r[0] = char(section);
        for (int i = 0; i < 4; ++i) r[1 + i] = char((word >> (8 * i)) & 0xFF);
        r[8] = char(fader);
        hardware().input().ReceivedData(r);
    }
    void press(int section, int bit) {
        report(section, bit);
        report(section, -1);
    }
    ControllerHardware& hardware() {
        return dynamic_cast<ControllerHardware&>(Seam<DeckControllerSink>::get());
    }

    TestSettings settings;
    QTemporaryDir data;
    Program program;
    form1* w = nullptr;
    std::int64_t record = 0;
};

TEST_F(Dac3Program, DeckButtonsAndTheFaderActOnTheAddressedDeck) {
    Controler& d = left();
    // Bends last while held: the press bends, the all-up report bends back.
    d.play_click();
    report(0, 7);
    EXPECT_GT(d.bendReturnPitch(), 0) << "bend up held";
    report(0, -1);
    report(0, 6);
    EXPECT_GT(d.bendReturnPitch(), 0) << "bend down held";
    report(0, -1);
    d.cuebutt_click();

    // Loop in, out and exit.
    d.CurPos->setValue(2);
    until([] { return false; }, 30);
    press(0, 18);
    EXPECT_EQ(d.loopButt->Caption(), QStringLiteral("Out"));
    d.CurPos->setValue(6);
    until([] { return false; }, 30);
    press(0, 19);
    EXPECT_EQ(d.loopButt->Caption(), QStringLiteral("Exit"));
    EXPECT_GT(d.LoopDuration(), 0);
    press(0, 20);
    EXPECT_EQ(d.loopButt->Caption(), QStringLiteral("Loop"));

    // Cue memory 2: stored in "Set" mode at 9 s, recalled later.
    d.memMode_click();
    ASSERT_EQ(d.memSet->Caption(), QStringLiteral("Set"));
    d.CurPos->setValue(9);
    until([] { return false; }, 30);
    press(0, 9);
    d.CurPos->setValue(1);
    until([] { return false; }, 30);
    press(0, 9);
    EXPECT_NEAR(d.CueMark, 9, 0.1);

    // Skips of five seconds each way.
    const double at = d.CueMark;
    press(0, 25);
    EXPECT_NEAR(d.CueMark, at + 5, 0.5);
    press(0, 24);
    EXPECT_NEAR(d.CueMark, at, 0.5);

    // Pitch lock toggles; the fader sets the rate; pitch reset returns it.
    const bool lock = d.keyLock();
    press(0, 4);
    EXPECT_NE(d.keyLock(), lock);
    EXPECT_EQ(right().keyLock(), false) << "the other deck's lock stays";
    report(0, -1, 255);
    EXPECT_NEAR(w->outpitch[std::size_t(d.Channel)], 1.12, 1e-9);
    press(0, 3);
    EXPECT_TRUE(until([&] { return std::abs(w->outpitch[std::size_t(d.Channel)] - 1.0) < 1e-3; }));

    // Play/pause: from the cue point it plays, then it pauses.
    ASSERT_TRUE(d.cuebutt->value());
    press(0, 31);
    EXPECT_TRUE(d.playing);
    press(0, 31);
    EXPECT_FALSE(d.playing);
}

TEST_F(Dac3Program, AReportForNoDeckReachesOnlyTheButtonsThatNeedNone) {
    const bool autoseg = w->AutoSegIsOn;
    press(7, 23);
    EXPECT_NE(w->AutoSegIsOn, autoseg) << "automatic mode needs no deck";
    // A deck button addressed to no deck moves neither deck.
    ASSERT_TRUE(left().cuebutt->value());
    press(7, 31);
    press(7, 4);
    EXPECT_FALSE(left().playing);
    EXPECT_FALSE(right().playing);
    EXPECT_FALSE(left().keyLock());
    EXPECT_FALSE(right().keyLock());
    EXPECT_FALSE(encodedecode::errorPending());
}

}  // namespace
