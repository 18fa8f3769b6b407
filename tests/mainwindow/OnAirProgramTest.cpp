// The on-air side of the program as main() builds it: every job the main loop calls is the
// window's own; the transport row's Play button starts a stopped playlist on the press, stops
// a running one, and a second start plays the next row; a marker row is stepped over with the
// controller's play lamp lit; and a triggered break waits on a pseudo-terminal standing for
// its serial port, ended by the device's answer or by the fail-safe time-out. All on the real
// window over the null device.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <sstream>
#include <type_traits>

#include "../playback/AVEngineTestSupport.h"
#include "MappedMidiController.h"
#include "controls/Timer.h"
#include "controls/ZuButton.h"
#include "controls/ZuList.h"
#include "controls/ZuListModel.h"
#include "controls/cPlaylistControl.h"
#include "core/SettingsIds.h"
#include "core/encodedecode_logging.h"
#include "core/encodedecode_paths.h"
#include "core/encodedecode_settings.h"
#include "decks/Controler.h"
#include "devices/MIDIcc.h"
#include "devices/MIDIcontrolCodes.h"
#include "devices/MidiRuntime.h"
#include "devices/MidiSystemDouble.h"
#include "events/triggers/BreakTriggerCode.h"
#include "events/triggers/addEventInsertBreakSerial.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "logging/report1.h"
#include "mainwindow/Program.h"
#include "mainwindow/form1.h"
#include "mainwindow/onair/MainLoopWindow.h"
#include "platform/TimeSource.h"
#include "playlists/backup/PlaylistBackup.h"
#include "support/ButtonPress.h"
#include "support/PlayLogLines.h"
#include "support/ProgramOpening.h"
#include "support/SetClock.h"
#include "support/ToneStation.h"
#include "support/WaitUntil.h"

namespace {

static_assert(!std::is_base_of_v<onair::MainLoopHostDefaults, onair::MainLoopWindow>,
              "the window gives every job of the tick its own implementation");

class OnAirProgram : public ::testing::Test {
  protected:
    void SetUp() override {
        qputenv("KELVARA_AUDIO", "null");
        ASSERT_TRUE(data.isValid());
        programopening::useDataFolder(data);
        window = programopening::openAndShow(*program);
        ASSERT_NE(window, nullptr);
    }
    void TearDown() override { program->finish(0); }
    // The program ends without its quit, as a kill ends it (what it keeps on disk stays: the
    // library as the station saved it, the queue's backup as the last transition wrote it),
    // and starts again on the same data folder.
    void restart() {
        zuDbMod::zuData().saveDatabase();
        ASSERT_TRUE(zuDbMod::zuData().lastSaveSucceeded());
        program->finish(0);
        program.reset();
        program = std::make_unique<Program>();
        window = programopening::openAndShow(*program);
    }

    // Tone tracks in the library and, in that order, in the playlist.
    std::vector<std::int64_t> queueTones(int count, double seconds) {
        std::vector<std::int64_t> records = makeTones(count, seconds);
        window->cPlaylist()->list()->insertRows(records, 1, std::vector<QString>(records.size()),
                                                false);
        window->cueNext(true);
        return records;
    }
    std::vector<std::int64_t> makeTones(int count, double seconds) {
        return tonestation::addTones(zuDbMod::zuData(), data.path(), count, seconds);
    }
    // Two tones with a special row between them (a break -1 or a marker -3 and its meta).
    std::vector<std::int64_t> queueAround(std::int64_t special, const QString& meta) {
        std::vector<std::int64_t> tones = makeTones(2, 30);
        window->cPlaylist()->list()->insertRows({tones[0], special, tones[1]}, 1,
                                                {QString(), meta, QString()}, false);
        window->cueNext(true);
        return tones;
    }
    // Play from the first row; true once it is on air.
    bool playFirst(std::int64_t record) {
        press(window->play());
        return waitUntil(
            [&] { return deckOnAirPlays() && window->DeckCurrent->dbRecord() == record; }, 15000);
    }
    bool onAir(std::int64_t record, int ms) {
        return waitUntil(
            [&] {
                return window->playlistStarted && deckOnAirPlays() &&
                       window->DeckCurrent->dbRecord() == record;
            },
            ms);
    }
    void press(QWidget* button) { pressOnceEnabled(button); }
    bool deckOnAirPlays() {
        return window->DeckCurrent && window->DeckCurrent->playing &&
               window->DeckCurrent->dbRecord() > 0;
    }
    // What is on air, for a failure's message.
    std::string onAirNow() const {
        std::ostringstream out;
        out << "on air: record "
            << (window->DeckCurrent ? window->DeckCurrent->dbRecord() : std::int64_t(0))
            << (window->DeckCurrent && window->DeckCurrent->playing ? ", playing" : ", stopped")
            << "; next deck: record "
            << (window->DeckNext ? window->DeckNext->dbRecord() : std::int64_t(0)) << "; playlist "
            << (window->playlistStarted ? "started" : "stopped") << "; cue offset "
            << window->cPlaylist()->list()->cueOffset;
        return out.str();
    }

    // A settings store before the program's own, so that the data folder can be written.
    TestSettings settings;
    QTemporaryDir data;
    std::unique_ptr<Program> program = std::make_unique<Program>();
    form1* window = nullptr;
};

QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// One program a test process: the program's settings store lives for its run.
TEST_F(OnAirProgram, ItsTickJobsAreTheWindowsAndPlayStartsAndStopsThePlaylist) {
    onair::MainLoopHost& host = window->onAir();
    EXPECT_EQ(dynamic_cast<onair::MainLoopHostDefaults*>(&host), nullptr);

    queueTones(3, 20);
    ZuButtonMod::ZuButton* play = window->play();
    ASSERT_NE(play, nullptr);
    ASSERT_FALSE(window->playlistStarted);
    press(play);
    ASSERT_TRUE(waitUntil([&] { return window->playlistStarted && deckOnAirPlays(); }, 30000));
    const std::int64_t first = window->DeckCurrent->dbRecord();

    press(play);
    EXPECT_TRUE(waitUntil([&] { return !window->playlistStarted; }, 30000));
    EXPECT_EQ(window->currentPlayingRecord, first);

    // Play again: the playlist goes on with the row after the one that was stopped.
    press(play);
    ASSERT_TRUE(waitUntil(
        [&] {
            return window->playlistStarted && deckOnAirPlays() &&
                   window->DeckCurrent->dbRecord() != first;
        },
        30000));
    EXPECT_EQ(window->DeckCurrent->dbRecord(), window->cPlaylist()->list()->CuedRecord(0));
    EXPECT_EQ(zuDbMod::zuData().title(window->DeckCurrent->dbRecord(), 0),
              QStringLiteral("Tone 1"));
}

// The marker row is never played: the Segue steps over it to the track below, and the
// transition lights the controller's play lamp and puts out its cue and blink lamps.
TEST_F(OnAirProgram, AMarkerRowIsSteppedOverWithTheControllersPlayLampLit) {
    ASSERT_TRUE(window->midi);
    MappedMidiController controller(
        *window, {{"outLeftPlayPause", 100}, {"outLeftCue", 101}, {"outLeftPlayPauseBlink", 102}});
    const MidiSystemDouble& out = controller.out;

    const std::vector<std::int64_t> tones = queueAround(-3, QStringLiteral("Station ID"));
    ASSERT_TRUE(playFirst(tones[0]));
    ASSERT_TRUE(waitUntil([&] { return window->DeckNext->dbRecord() == tones[1]; }, 30000))
        << "the idle deck is cued past the marker";
    const std::size_t before = out.sent.size();
    press(window->Segway());
    ASSERT_TRUE(onAir(tones[1], 15000));
    std::vector<QByteArray> lamps;
    for (std::size_t i = before; i < out.sent.size(); ++i) lamps.push_back(out.sent[i].second);
    const auto sentAt = [&](const QByteArray& message) {
        return std::find(lamps.begin(), lamps.end(), message) - lamps.begin();
    };
    const auto play = sentAt(MappedMidiController::note(100, 127));
    ASSERT_LT(play, std::ptrdiff_t(lamps.size())) << "the play lamp went on";
    EXPECT_LT(sentAt(MappedMidiController::note(101, 0)), play)
        << "the cue lamp went off before it";
    EXPECT_LT(sentAt(MappedMidiController::note(102, 0)), play)
        << "the blink lamp went off before it";
}

// A triggered break on a serial port, the port a pseudo-terminal: the break sends its text to
// the device; the device's awaited answer ends the break, or the fail-safe does when it
// stays silent.
class SerialBreakOnAirProgram : public OnAirProgram {
  protected:
    struct Ports final : triggers::SerialPortList {
        QStringList list;
        QStringList names() const override { return list; }
    };

    SerialBreakOnAirProgram() {
        char name[256] = {};
        if (::openpty(&device_, &port_, name, nullptr, nullptr) != 0) return;
        ::fcntl(device_, F_SETFL, ::fcntl(device_, F_GETFL) | O_NONBLOCK);
        ports_.list = {QString::fromLocal8Bit(name)};
        triggers::addEventInsertBreakSerial::setProgramPortsForTesting(&ports_);
    }
    ~SerialBreakOnAirProgram() override {
        triggers::addEventInsertBreakSerial::setProgramPortsForTesting(nullptr);
        if (device_ >= 0) ::close(device_);
        if (port_ >= 0) ::close(port_);
    }
    void SetUp() override {
        if (device_ < 0) GTEST_SKIP() << "no pseudo-terminal here";
        OnAirProgram::SetUp();
    }

    // The fail-safe of a break that the test answers: far longer than a busy machine takes
    // from the break's start to the program reading the answer (the port writes the text out
    // and reads the answer on later passes of the event loop), so that the answer, never the
    // fail-safe, ends the break.
    static constexpr int kAnsweredFailSafeSeconds = 12;
    // Past the fail-safe's time, counted from the answer.
    static void waitPastTheFailSafe() {
        waitUntil([] { return false; }, kAnsweredFailSafeSeconds * 1000 + 500);
    }
    // The answer comes while the break still waits for it.
    void answerInTheBreak(const QByteArray& text) {
        ASSERT_EQ(window->SerialBreakFailSafe()->mode(), Timer::Single)
            << "the fail-safe ended the break before the test answered; " << onAirNow();
        answer(text);
    }

    // A break row's code: the pseudo-terminal at 9600 8N1, its texts ended by CR, the
    // fail-safe after `seconds`; the reply when the break is left and the microphone on
    // during it, when asked.
    QString code(int seconds, const QString& reply = QString(), bool mic = false) const {
        triggers::BreakTriggerSetting s;
        s.portCode = encodedecode::ZuDigestMini(ports_.list.first());
        s.timeout = QString::number(seconds);
        s.send = QStringLiteral("BREAK");
        s.receive = QStringLiteral("NEXT");
        s.reply = reply;
        s.micOn = mic;
        return triggers::encodeTriggerCode(s);
    }
    // What the program wrote to the port so far.
    QByteArray heard() {
        char buffer[256];
        for (;;) {
            const ssize_t n = ::read(device_, buffer, sizeof buffer);
            if (n <= 0) break;
            heard_.append(buffer, n);
        }
        return heard_;
    }
    void answer(const QByteArray& text) {
        ASSERT_EQ(::write(device_, text.data(), size_t(text.size())), ssize_t(text.size()));
    }
    // Plays into the break: the first row on air, then the Segue.
    std::vector<std::int64_t> playIntoBreak(int seconds, const QString& reply = QString()) {
        const std::vector<std::int64_t> tones =
            queueAround(-1, ZuListModel::metaWith(QString(), QStringLiteral("serialtrigger"),
                                                  code(seconds, reply)));
        EXPECT_TRUE(playFirst(tones[0]));
        press(window->Segway());
        EXPECT_TRUE(waitUntil([&] { return heard().contains("BREAK"); }, 30000))
            << "the device heard " << heard().toStdString();
        EXPECT_FALSE(window->playlistStarted) << "the break stops the playlist";
        return tones;
    }
    // The operator starts the playlist waiting at the break: the track after it plays, and
    // the device hears the break's reply once.
    void leaveTheBreakByPlay(std::int64_t after) {
        press(window->play());
        ASSERT_TRUE(onAir(after, 15000)) << onAirNow();
        EXPECT_TRUE(waitUntil([&] { return heard().contains("BACK"); }, 30000))
            << "the device heard " << heard().toStdString();
        waitUntil([] { return false; }, 500);  // a second reply would come meanwhile
        EXPECT_EQ(heard().count("BACK"), 1) << heard().toStdString();
    }

    Ports ports_;
    int device_ = -1;  // the device's side of the pseudo-terminal
    int port_ = -1;    // the side the program opens by name
    QByteArray heard_;
};

TEST_F(SerialBreakOnAirProgram, ASilentDeviceLeavesTheBreakToTheFailSafe) {
    const std::vector<std::int64_t> tones = playIntoBreak(2);
    EXPECT_EQ(window->SerialBreakFailSafe()->mode(), Timer::Single);
    EXPECT_EQ(window->SerialBreakFailSafe()->Period(), 2000);
    ASSERT_TRUE(onAir(tones[1], 15000)) << report1::instance().text().toStdString();
    EXPECT_TRUE(playLogHas(QStringLiteral("Serial Break fail-safe timeout")));
    EXPECT_TRUE(report1::instance().text().contains("Serial Break fail-safe timeout"));
}

TEST_F(SerialBreakOnAirProgram, TheDevicesAnswerEndsTheBreakAndTheFailSafeStaysQuiet) {
    const std::vector<std::int64_t> tones = playIntoBreak(kAnsweredFailSafeSeconds);
    answerInTheBreak("NEXT\r");
    ASSERT_TRUE(onAir(tones[1], 10000))
        << "the answer, not the time-out, ended the break; " << onAirNow();
    EXPECT_EQ(window->SerialBreakFailSafe()->mode(), Timer::Off);
    waitPastTheFailSafe();
    EXPECT_FALSE(playLogHas(QStringLiteral("Serial Break fail-safe timeout")));
    EXPECT_EQ(window->DeckCurrent->dbRecord(), tones[1]);
}

// The device's answer comes after the hour has turned: the transition jumps to the "Top of
// Hour" marker past the rows after the break. The break is left all the same: the device
// hears the reply, the microphone goes off, and the fail-safe is off so that it never cuts
// the track that plays later.
TEST_F(SerialBreakOnAirProgram, ABreakLeftThroughTheTopOfTheHourIsLeftWhole) {
    SetClock clock;
    clock.at = QDateTime(QDate(2024, 5, 6), QTime(14, 50));
    ScopedSeam<platform::TimeSource> time(&clock);
    const std::vector<std::int64_t> tones = makeTones(4, 30);
    const QString meta =
        ZuListModel::metaWith(QString(), QStringLiteral("serialtrigger"),
                              code(kAnsweredFailSafeSeconds, QStringLiteral("BACK"), true));
    window->cPlaylist()->list()->insertRows(
        {tones[0], -1, tones[1], tones[2], -3, tones[3]}, 1,
        {QString(), meta, QString(), QString(), QStringLiteral("Top of Hour"), QString()}, false);
    window->cueNext(true);
    ASSERT_TRUE(playFirst(tones[0]));
    press(window->Segway());
    ASSERT_TRUE(waitUntil([&] { return heard().contains("BREAK"); }, 30000));
    ASSERT_EQ(window->SerialBreakFailSafe()->mode(), Timer::Single);
    EXPECT_TRUE(waitUntil([&] { return window->playthru()->value(); }))
        << "the break switches the microphone on";

    clock.at = QDateTime(QDate(2024, 5, 6), QTime(15, 0, 5));
    answerInTheBreak("NEXT\r");
    ASSERT_TRUE(waitUntil([&] { return heard().contains("BACK"); }, 30000))
        << "the device heard " << heard().toStdString();
    EXPECT_EQ(window->SerialBreakFailSafe()->mode(), Timer::Off);
    EXPECT_TRUE(waitUntil([&] { return !window->playthru()->value(); }))
        << "leaving the break switches the microphone off";
    // The station goes on from the marker with the track after it, once it is cued.
    ASSERT_TRUE(onAir(tones[3], 15000)) << onAirNow();
    EXPECT_EQ(window->cPlaylist()->list()->cueOffset, 6);
    waitPastTheFailSafe();
    EXPECT_FALSE(playLogHas(QStringLiteral("Serial Break fail-safe timeout")));
    EXPECT_EQ(window->DeckCurrent->dbRecord(), tones[3]);
}

// The program restarts while a break waits for its device (the break row stays the row on air):
// the new run made no trigger window, and leaving the break still sends the reply.
TEST_F(SerialBreakOnAirProgram, ABreakWaitingAcrossARestartSendsItsReplyWhenLeft) {
    const std::vector<std::int64_t> tones =
        playIntoBreak(kAnsweredFailSafeSeconds, QStringLiteral("BACK"));
    // The queue's backup holds the break as the row on air (within a second of the change).
    const QString backup =
        data.filePath(QStringLiteral("Playlists/") + PlaylistBackup::defaultName());
    ASSERT_TRUE(waitUntil([&] { return readFile(backup).contains(":cueoffset 2\n"); }, 30000))
        << readFile(backup).toStdString();
    ASSERT_NO_FATAL_FAILURE(restart());
    ASSERT_NE(window, nullptr);
    ZuList& playlist = *window->cPlaylist()->list();
    ASSERT_TRUE(waitUntil([&] { return playlist.CuedRecord(0) == -1; }, 30000))
        << "the break is the row on air again; " << onAirNow();
    EXPECT_EQ(triggers::addEventInsertBreakSerial::existing(), nullptr);
    leaveTheBreakByPlay(tones[1]);
}

// A break whose code lacks the texts to send and await arms nothing when it begins (the
// device hears nothing), but its reply goes out when the playlist leaves it.
TEST_F(SerialBreakOnAirProgram, ACodeThatArmsNothingStillSendsItsReplyWhenLeft) {
    QString unarmed = code(0, QStringLiteral("BACK"));
    unarmed.replace(QStringLiteral("] (BREAK) {"), QStringLiteral("] {"));
    ASSERT_FALSE(triggers::codeArms(unarmed));
    const std::vector<std::int64_t> tones =
        queueAround(-1, ZuListModel::metaWith(QString(), QStringLiteral("serialtrigger"), unarmed));
    ASSERT_TRUE(playFirst(tones[0]));
    press(window->Segway());
    ASSERT_TRUE(waitUntil([&] { return !window->playlistStarted; }, 30000)) << onAirNow();
    EXPECT_EQ(window->SerialBreakFailSafe()->mode(), Timer::Off);
    leaveTheBreakByPlay(tones[1]);
    EXPECT_FALSE(heard().contains("BREAK")) << heard().toStdString();
}

// Segue pressed mid-track after the hour has turned: the transition jumps to the "Top of
// Hour" marker, the idle deck is cued again with the track after it, and that track goes on
// air as soon as it is cued, not when the track on air ends a minute and a half later.
TEST_F(OnAirProgram, ASeguePressedAfterTheHourTurnedPlaysTheTrackAfterTheMarkerOnceCued) {
    SetClock clock;
    clock.at = QDateTime(QDate(2024, 5, 6), QTime(14, 50));
    ScopedSeam<platform::TimeSource> time(&clock);
    const std::vector<std::int64_t> tones = makeTones(4, 90);
    window->cPlaylist()->list()->insertRows(
        {tones[0], tones[1], tones[2], -3, tones[3]}, 1,
        {QString(), QString(), QString(), QStringLiteral("Top of Hour"), QString()}, false);
    window->cueNext(true);
    ASSERT_TRUE(playFirst(tones[0])) << onAirNow();
    ASSERT_TRUE(waitUntil([&] { return window->DeckNext->dbRecord() == tones[1]; }, 30000))
        << onAirNow();

    clock.at = QDateTime(QDate(2024, 5, 6), QTime(15, 0, 5));
    press(window->Segway());
    ASSERT_TRUE(onAir(tones[3], 20000)) << onAirNow();
    EXPECT_EQ(window->cPlaylist()->list()->cueOffset, 5);
}

}  // namespace
