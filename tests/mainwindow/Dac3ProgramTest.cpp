// The DAC-3's reports on the program's own window: the deck buttons (bends held and
// released, cue memories, loops, pitch reset and lock, skips, play/pause), the pitch fader,
// a report addressed to no deck section, which reaches only the buttons that need none, the
// playlist key's insert, and the time left the display keeps after the labels were swapped.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include "../playback/AVEngineTestSupport.h"
#include "controls/ZuButton.h"
#include "controls/ZuList.h"
#include "controls/ZuPushButton.h"
#include "controls/cPlaylistControl.h"
#include "core/SettingsIds.h"
#include "core/UiServices.h"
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
#include "platform/hid/HidDevices.h"
#include "support/AnsweringAlert.h"
#include "support/Dac3Device.h"
#include "support/ProgramOpening.h"
#include "support/ReportedErrors.h"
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
    // Waits far above a step's time: the pitch reset glides back over several ticks, which a
    // busy machine stretches.
    bool until(const std::function<bool()>& done, int ms = 10000) {
        return waitUntil(
            [&] {
                QCoreApplication::processEvents();
                return done();
            },
            ms);
    }
    // One report from section `section` (0 left, 255 right): button `bit` alone down (-1:
    // all up), the fader moved to `fader` (-1: where it stands, as every report of the device
    // carries it), the jog still.
    void report(int section, int bit, int fader = -1) {
        const std::uint32_t word = bit < 0 ? 0xFFFFFFFFu : ~(1u << bit);
        if (fader >= 0) fader_ = fader;
        QByteArray r(9, '\0');
        r[0] = char(section);
        for (int i = 0; i < 4; ++i) r[1 + i] = char((word >> (8 * i)) & 0xFF);
        r[8] = char(fader_);
        hardware().ReceivedData(r);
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
    int fader_ = 0;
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
    // Each bend let go at once, before its glide had gone far: the deck glides back to the
    // pitch it had before the bends. The fader and the pitch reset below come once that glide
    // has ended, since a reset while a glide runs lets the glide go on to its own target.
    ASSERT_TRUE(until([&] { return !d.ControlPitchTimer->isActive(); }));
    EXPECT_NEAR(w->outpitch[std::size_t(d.Channel)], 1.0, 1e-9) << "back at its pitch";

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

// A deck button addressed to no deck moves neither deck: the report ends there, in the
// handler's error report.
TEST_F(Dac3Program, AReportForNoDeckReachesOnlyTheButtonsThatNeedNone) {
    ReportedErrors reports;
    AnsweringAlert alert;
    const ScopedSeam<encodedecode::AlertService> alerts(&alert);
    const bool autoseg = w->AutoSegIsOn;
    press(7, 23);
    EXPECT_NE(w->AutoSegIsOn, autoseg) << "automatic mode needs no deck";
    EXPECT_FALSE(encodedecode::errorPending());
    ASSERT_TRUE(left().cuebutt->value());
    report(7, 31);
    EXPECT_FALSE(left().playing);
    EXPECT_FALSE(right().playing);
    ASSERT_EQ(reports.shown().size(), 1);
    EXPECT_TRUE(reports.lines[0].endsWith(QStringLiteral("(DAC3HID.ReceivedData)")))
        << reports.lines[0].toStdString();
}

// The playlist key on the next deck's section with the library pane last in use: the
// library's selected track goes in as the first track after the cue, the playlist scrolled
// to its top, wherever its cursor stood.
TEST_F(Dac3Program, ThePlaylistKeyInsertsTheLibrarysTrackFirstAfterTheCue) {
    zuDb& db = zuDbMod::zuData();
    std::vector<std::int64_t> queued;
    for (const char* title : {"One", "Two", "Three", "Four"}) {
        const std::int64_t r = db.newRecord();
        db.title(r, 0, QString::fromLatin1(title));
        db.filepath(r, 0, db.filepath(record, 0));
        queued.push_back(r);
    }
    const std::int64_t chosen = queued.back();
    queued.pop_back();
    db.sortDatabase(-1);
    ZuList& playlist = *w->cPlaylist()->list();
    // Laid out with room for every row, so that the rows shown follow the scroll alone.
    ASSERT_TRUE(until([&] { return playlist.rowCount > 5; })) << playlist.rowCount;
    playlist.insertRows(queued, 1, std::vector<QString>(queued.size()), false);
    playlist.listIndex(true, 3);
    playlist.ScrollPosition = 2;
    w->catnum = 1;
    w->displaysongs(true);
    ZuList& library = *w->cLibrary()->listVisible();
    int row = 0;
    for (int r = 1; r <= library.listCount; ++r)
        if (library.recordAt(r) == chosen) row = r;
    ASSERT_GT(row, 0);
    library.listIndex(false, row);
    w->ksel = 1;

    ASSERT_TRUE(w->DeckNext == &left() || w->DeckNext == &right());
    press(w->DeckNext == &left() ? 0 : 255, 0);
    EXPECT_EQ(playlist.recordAt(playlist.cueOffset + 1), chosen);
    EXPECT_EQ(playlist.recordAt(playlist.cueOffset + 2), queued[0]);
    EXPECT_EQ(playlist.ScrollPosition, 0);
}

// The DAC-3's display shows the deck's time left also after its display key swapped the
// deck's labels, so that the large one shows the elapsed time.
TEST_F(Dac3Program, TheDisplayKeepsTheTimeLeftAfterTheLabelsAreSwapped) {
    QList<QByteArray> written;
    ControllerHardware dac3([this] { return w; }, std::make_unique<Dac3Device>(written));
    ASSERT_TRUE(dac3.DAC3OpenDevice());
    ScopedSeam<DeckControllerSink> feedback(&dac3);
    const auto digitsAt = [&](char position) {
        for (qsizetype i = written.size() - 1; i >= 0; --i)
            if (written[i].size() == 3 && written[i][0] == char(0x80) && written[i][1] == position)
                return written[i].mid(2);
        return QByteArray();
    };
    const auto displayKey = [&] {
        QByteArray r(9, '\0');
        const std::uint32_t down = ~(1u << 1), up = 0xFFFFFFFFu;
        for (std::uint32_t word : {down, up}) {
            for (int i = 0; i < 4; ++i) r[1 + i] = char((word >> (8 * i)) & 0xFF);
            dac3.ReceivedData(r);
        }
    };
    Controler& d = left();
    ASSERT_TRUE(until([&] { return std::abs(d.Length() - 20) < 0.5; })) << d.Length();
    displayKey();  // BPM or pitch
    displayKey();  // the deck's labels change places
    ASSERT_TRUE(d.timeRemainDisplaySmall());

    written.clear();
    d.updateTimeDraw(5.3, true);
    // 20 s long, 5 s in: 0:15 left, the left deck's minutes at 07 and seconds at 08.
    EXPECT_EQ(digitsAt(0x07), QByteArray("\xB0", 1));
    EXPECT_EQ(digitsAt(0x08), QByteArray("\x15", 1));
}

}  // namespace
