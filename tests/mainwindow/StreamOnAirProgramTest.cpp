// A live stream on the program's real window, from Debian's Icecast on the loopback: the Play
// button starts the stream row through the "Buffering." wait, the server's now-playing title
// becomes the stream's album line and a logged song, and when the server drops the stream
// the reconnect watchdog covers with the idle deck and reopens the stream at its own times
// until the stream comes back, or gives the stream up and goes on with the playlist. A stream
// that never starts is closed and opened again by the buffering wait. The watchdog's clock is
// a hand-moved tick clock, so the times are exact whatever the machine's load; the stream
// itself plays in real time.
#include <gtest/gtest.h>

#include <QDir>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "../playback/AVEngineTestSupport.h"
#include "controls/Timer.h"
#include "controls/ZuButton.h"
#include "controls/ZuKnob.h"
#include "controls/ZuList.h"
#include "controls/cPlaylistControl.h"
#include "core/TR.h"
#include "core/UiServices.h"
#include "decks/Controler.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "logging/playlog/PlayLog.h"
#include "logging/report1.h"
#include "mainwindow/Program.h"
#include "mainwindow/form1.h"
#include "mainwindow/mixer/Mixer.h"
#include "mainwindow/onair/MainLoopWindow.h"
#include "mainwindow/onair/StreamWatchdogs.h"
#include "platform/TickClock.h"
#include "platform/stream/VlcEngine.h"
#include "playback/AVEngine.h"
#include "playback/myHTMLAudioPlayer.h"
#include "support/ButtonPress.h"
#include "support/LocalIcecast.h"
#include "support/ProgramOpening.h"
#include "support/ToneStation.h"
#include "tools/wait1.h"

namespace {

constexpr char kSong[] = "Ana Silva - Morning Tune";

struct SilentStreamServer;

class StreamOnAirProgram : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!server.installed()) GTEST_SKIP() << "icecast2 or ffmpeg is not installed";
        qputenv("KELVARA_AUDIO", "null");
        // The streams play on libvlc's silent output, in real time.
        myHTMLAudioPlayer::setExtraVlcArgumentsForTesting({QStringLiteral("--aout=adummy")});
        ASSERT_TRUE(server.start()) << server.output().toStdString();
        ASSERT_TRUE(server.setTitle(QString::fromUtf8(kSong))) << server.output().toStdString();
        ASSERT_TRUE(data.isValid());
        // The clock runs at about its real pace until a test holds it.
        QObject::connect(&pump, &QTimer::timeout, [this] {
            if (!held) clock.advance(1);
        });
        pump.start(16);
        programopening::useDataFolder(data);
        window = programopening::openAndShow(program);
        ASSERT_NE(window, nullptr);
    }
    void TearDown() override {
        if (window) program.finish(0);
        myHTMLAudioPlayer::setExtraVlcArgumentsForTesting({});
    }

    // The stream and two tones in the library and, in that order, in the playlist; without
    // `streamQueued` the playlist holds only the tones.
    void queueStreamThenTones(bool streamQueued = true) {
        zuDb& db = zuDbMod::zuData();
        stream = db.newRecord();
        db.UniqueID(stream, 0, QStringLiteral("STREAM-1"));
        db.filepath(stream, 0, server.url());
        db.title(stream, 0, QStringLiteral("Test Stream"));
        std::vector<std::int64_t> rows{stream};
        for (int i = 0; i < 2; ++i) {
            const QString path = QDir(data.path()).filePath(QStringLiteral("tone%1.wav").arg(i));
            tonestation::writeTone(path, 550 + 110 * i, 120);
            const std::int64_t r = db.newRecord();
            db.UniqueID(r, 0, QStringLiteral("TONE-%1").arg(i));
            db.filepath(r, 0, path);
            db.title(r, 0, QStringLiteral("Tone %1").arg(i));
            rows.push_back(r);
        }
        if (!streamQueued) rows.erase(rows.begin());
        db.sortDatabase(-1);
        window->cPlaylist()->list()->insertRows(rows, 1, std::vector<QString>(rows.size()), false);
        window->cueNext(true);
    }
    void press(QWidget* button) { pressOnceEnabled(button); }
    // The held clock set to `to`, then three passes of the window's main loop run on it, however
    // long a busy machine takes for them (a fixed quarter of a second could hold none).
    void holdAt(std::int64_t to) {
        held = true;
        clock.set(to);
        int passes = 0;
        const QMetaObject::Connection counting =
            QObject::connect(window->mainLoopTimer2(), &Timer::Action, [&] { ++passes; });
        EXPECT_TRUE(LocalIcecast::runUntil([&] { return passes >= 3; }, 10000))
            << "the main loop ran " << passes << " passes at tick " << to;
        QObject::disconnect(counting);
    }
    const onair::StreamReconnect& watchdog() { return window->onAir().streamReconnect(); }
    bool streamOpen() {
        MyPlayer* p = avengine::host().player(window->DeckCurrent->Channel);
        return p && p->dbRecord() == stream;
    }
    QString reports() { return report1::instance().text(); }
    // True once the deck's position stands still across 0.6 s of play.
    bool positionStandsStill() {
        double last = -1;
        return wait(
            [&] {
                const bool still = window->movieticks == last;
                last = window->movieticks;
                if (!still) wait([] { return false; }, 600);
                return still;
            },
            15000);
    }
    std::int64_t playThenDropUntilCovered();
    void queueSilentStreamThenTones(const SilentStreamServer& silent);
    void segueToCoveringTrack();
    int panValue() { return window->mixerWin->pan()->value(); }
    static bool wait(const std::function<bool()>& done, int ms) {
        return LocalIcecast::runUntil(done, ms);
    }

    LocalIcecast server;
    platform::ManualTickClock clock;
    QTimer pump;
    bool held = false;
    TestSettings settings;
    QTemporaryDir data;
    Program program;
    form1* window = nullptr;
    std::int64_t stream = 0;

    // The stream's deck on air, its transition done and its player live.
    bool streamOnAir() const {
        return window->DeckCurrent->dbRecord() == stream && !window->nextSongInProgress &&
               avengine::host().liveStream(window->DeckCurrent->Channel);
    }
};

TEST_F(StreamOnAirProgram, BuffersShowsItsTitleAndReconnectsAtTheWatchdogsTimes) {
    queueStreamThenTones();
    ASSERT_NE(window->mixerWin, nullptr);

    // Play: the stream row starts behind the buffering wait, and goes on air once it plays.
    bool bufferingShown = false;
    press(window->play());
    ASSERT_TRUE(wait(
        [&] {
            bufferingShown =
                bufferingShown ||
                (wait1::instance().isActive && window->BufferStreamTimer()->mode() != Timer::Off &&
                 wait1::instance().imptext()->text().contains("Buffering."));
            return streamOnAir();
        },
        20000))
        << reports().toStdString();
    EXPECT_TRUE(bufferingShown);
    EXPECT_EQ(window->BufferStreamTimer()->mode(), Timer::Off);
    EXPECT_FALSE(wait1::instance().isActive);

    // The first check of the stream asks the server what it plays; the clock is held from
    // here on, so that the watchdog checks only when the test moves it on.
    std::int64_t now = clock.now() + 600;
    holdAt(now);
    const double atHold = window->movieticks;  // no check has seen more than this
    zuDb& db = zuDbMod::zuData();
    ASSERT_TRUE(wait([&] { return db.album(stream, 0) == QString::fromUtf8(kSong); }, 20000))
        << db.album(stream, 0).toStdString();
    EXPECT_TRUE(window->nowPlaying.info.contains(QString::fromUtf8(kSong)))
        << window->nowPlaying.info.toStdString();
    bool logged = false;
    for (const PlayLog::Entry& e : PlayLog::instance().queue())
        logged = logged || (e.record == 0 && e.artist == QStringLiteral("Ana Silva"));
    EXPECT_TRUE(logged);
    EXPECT_EQ(db.title(0, 0), QStringLiteral("Morning Tune"));

    // Healthy: a check after more than 6 s of play sees the stream advance.
    ASSERT_TRUE(wait([&] { return window->movieticks > atHold + 7; }, 20000)) << window->movieticks;
    holdAt(now += 600);
    ASSERT_EQ(watchdog().connectTries(), 0);

    // The server drops the stream: one check counts, the next, 540 ticks later, covers.
    server.stopSource();
    ASSERT_TRUE(positionStandsStill()) << "the stream's position still moves";
    for (int i = 0; i < 3 && watchdog().connectTries() != 1; ++i) holdAt(now += 600);
    ASSERT_EQ(watchdog().connectTries(), 1);
    const std::int64_t counted = now;
    holdAt(counted + 540);
    EXPECT_FALSE(reports().contains("stalled at")) << "a check before its time";
    holdAt(counted + 541);
    EXPECT_TRUE(reports().contains("Stream 'Test Stream' stalled at")) << reports().toStdString();
    EXPECT_TRUE(window->DeckNext->playing) << "the idle deck covers the gap";
    const int coverPan = panValue();
    EXPECT_TRUE(coverPan == 0 || coverPan == 256);
    EXPECT_FALSE(streamOpen());

    // Attempt 1 after the 180-tick pause; the next check 660 ticks after it.
    holdAt(counted + 541 + 180);
    EXPECT_FALSE(reports().contains("Reconnect attempt #1"));
    holdAt(counted + 541 + 181);
    EXPECT_TRUE(reports().contains("Reconnect attempt #1")) << reports().toStdString();
    const std::int64_t attempt1 = counted + 541 + 181;
    holdAt(attempt1 + 660);
    EXPECT_TRUE(streamOpen()) << "closed before its time";
    holdAt(attempt1 + 661);
    EXPECT_FALSE(streamOpen());

    // The server takes the source back; attempt 2 opens the stream, which plays again.
    ASSERT_TRUE(server.startSource()) << server.output().toStdString();
    holdAt(attempt1 + 661 + 181);
    EXPECT_TRUE(reports().contains("Reconnect attempt #2")) << reports().toStdString();
    const std::int64_t attempt2 = attempt1 + 661 + 181;
    ASSERT_TRUE(wait([&] { return window->movieticks > 7; }, 25000)) << window->movieticks;

    // The check 780 ticks after attempt 2 sees it advance: back to the stream, idle deck cued.
    holdAt(attempt2 + 780);
    EXPECT_EQ(watchdog().connectTries(), 3);
    holdAt(attempt2 + 781);
    EXPECT_EQ(watchdog().connectTries(), 0);
    EXPECT_EQ(panValue(), 256 - coverPan);
    EXPECT_FALSE(window->DeckNext->playing);
    EXPECT_TRUE(streamOpen());
    EXPECT_FALSE(reports().contains("Reconnect attempt #3"));
    held = false;
}

// The stream on air from Play, then dropped by the server until the watchdog's second check
// without progress covers with the idle deck and closes the stream; returns the held clock's
// time of that check (0 after a failed assertion).
std::int64_t StreamOnAirProgram::playThenDropUntilCovered() {
    queueStreamThenTones();
    press(window->play());
    bool onAir = wait([&] { return streamOnAir(); }, 20000);
    EXPECT_TRUE(onAir) << reports().toStdString();
    if (!onAir) return 0;
    std::int64_t now = clock.now() + 600;
    holdAt(now);
    const double atHold = window->movieticks;
    if (!wait([&] { return window->movieticks > atHold + 7; }, 20000)) return 0;
    holdAt(now += 600);
    EXPECT_EQ(watchdog().connectTries(), 0);

    server.stopSource();
    if (!positionStandsStill()) return 0;
    for (int i = 0; i < 3 && watchdog().connectTries() != 1; ++i) holdAt(now += 600);
    EXPECT_EQ(watchdog().connectTries(), 1);
    holdAt(now += 541);
    EXPECT_TRUE(window->DeckNext->playing) << "the idle deck covers";
    return window->DeckNext->playing ? now : 0;
}

// The operator's Segue puts the covering track on air and leaves it audible: the on-air
// deck's side of the crossfader, the idle deck stopped.
void StreamOnAirProgram::segueToCoveringTrack() {
    const std::int64_t covering = window->DeckNext->dbRecord();
    ASSERT_GT(covering, 0);
    press(window->Segway());
    ASSERT_TRUE(wait(
        [&] {
            return window->DeckCurrent->dbRecord() == covering && window->DeckCurrent->playing &&
                   !window->nextSongInProgress;
        },
        20000))
        << "on air: " << window->DeckCurrent->dbRecord() << ", covering: " << covering;
    EXPECT_EQ(window->currentPlayingRecord, covering);
    EXPECT_FALSE(window->DeckNext->playing);
    EXPECT_EQ(panValue(), window->DeckCurrent->isLeftController() ? 0 : 256);
    ASSERT_TRUE(wait([&] { return window->movieticks > 1; }, 20000));
}

// A Segue during the reopening pause: the end of the pause then leaves the covering track
// playing, reports no reconnect and does not open the stream again.
// The cueing starts the stream on the idle deck at level 0 to fill its buffer: that start is no
// start of the playlist, and Play pressed then starts the playlist with the stream.
TEST_F(StreamOnAirProgram, PlayPressedOnceTheStreamIsCuedStartsThePlaylist) {
    queueStreamThenTones();
    ASSERT_TRUE(wait(
        [&] {
            return window->DeckNext->dbRecord() == stream && window->DeckNext->playing &&
                   !window->cueNextIsDirty();
        },
        20000));
    EXPECT_FALSE(window->playlistStarted);
    press(window->play());
    EXPECT_TRUE(window->playlistStarted);
    EXPECT_TRUE(wait([&] { return streamOnAir(); }, 20000)) << reports().toStdString();
    EXPECT_TRUE(window->playlistStarted);
}

TEST_F(StreamOnAirProgram, ASegueDuringTheReopeningPausePutsTheCoveringTrackOnAir) {
    const std::int64_t covered = playThenDropUntilCovered();
    ASSERT_GT(covered, 0);
    ASSERT_TRUE(watchdog().reopening());
    segueToCoveringTrack();
    const std::int64_t covering = window->DeckCurrent->dbRecord();
    const double playedBefore = window->movieticks;

    holdAt(covered + 181);
    EXPECT_FALSE(watchdog().reopening());
    EXPECT_FALSE(reports().contains("Reconnect attempt")) << reports().toStdString();
    EXPECT_EQ(window->DeckCurrent->dbRecord(), covering);
    EXPECT_TRUE(window->DeckCurrent->playing);
    EXPECT_GE(window->movieticks, playedBefore) << "the track started again";
    EXPECT_FALSE(streamOpen());
    held = false;
}

// A Segue after a reconnect attempt has opened the still silent stream again, while the idle
// deck goes on covering: the covering track goes on air and the watchdog leaves it alone.
TEST_F(StreamOnAirProgram, ASegueBetweenReconnectAttemptsPutsTheCoveringTrackOnAir) {
    const std::int64_t covered = playThenDropUntilCovered();
    ASSERT_GT(covered, 0);
    holdAt(covered + 181);
    ASSERT_TRUE(reports().contains("Reconnect attempt #1")) << reports().toStdString();
    ASSERT_TRUE(window->DeckNext->playing);
    segueToCoveringTrack();
    const std::int64_t covering = window->DeckCurrent->dbRecord();

    // The next check finds a track, not a stream, on air: no attempt, no stall.
    holdAt(covered + 181 + 661);
    EXPECT_EQ(watchdog().connectTries(), 0);
    EXPECT_FALSE(reports().contains("Reconnect attempt #2")) << reports().toStdString();
    EXPECT_EQ(window->DeckCurrent->dbRecord(), covering);
    EXPECT_TRUE(window->DeckCurrent->playing);
    held = false;
}

// The server never takes the source back: after the tenth attempt the watchdog gives the
// stream up, says so, and the Segue puts the covering track on air. Its play is logged at the
// moment it was first heard, as it began to cover, not at the Segue.
TEST_F(StreamOnAirProgram, AStreamThatNeverComesBackIsGivenUpForThePlaylist) {
    std::int64_t now = playThenDropUntilCovered();
    ASSERT_GT(now, 0);
    const QDateTime covered = QDateTime::currentDateTime();
    const std::int64_t covering = window->DeckNext->dbRecord();
    MyPlayer* cover = avengine::host().player(window->DeckNext->Channel);
    ASSERT_TRUE(wait([&] { return cover->GetPosition() > 2.5; }, 20000)) << "heard for a while";
    // Each jump of the held clock runs one check: a reopening, then a check without progress.
    for (int jump = 0; jump < 40 && window->DeckCurrent->dbRecord() == stream; ++jump)
        holdAt(now += 1000);
    EXPECT_TRUE(reports().contains(TR::TRStreamTimeout_FailedToReconnect_ContinuingWithPlaylist_()))
        << reports().toStdString();
    EXPECT_EQ(window->DeckCurrent->dbRecord(), covering);
    EXPECT_FALSE(streamOpen());
    QDateTime logged;
    for (const PlayLog::Entry& e : PlayLog::instance().queue())
        if (e.record == covering) logged = e.queuedAt;
    EXPECT_TRUE(logged.isValid() && logged <= covered && logged > covered.addSecs(-10))
        << "logged at " << logged.toString("HH:mm:ss.zzz").toStdString() << ", covering from "
        << covered.toString("HH:mm:ss.zzz").toStdString();
    held = false;
}

// A tone on air when the sound server goes, and the stream put next meanwhile: its cue starts
// nothing, and the Segue pressed while the server is gone starts and logs nothing, since the
// stream would play unheard. Once the server is back the stream starts on the idle deck and
// the next Segue puts it on air, logged once.
TEST_F(StreamOnAirProgram, AStreamCuedWhileTheSoundServerIsGoneWaitsForItsReturn) {
    queueStreamThenTones(false);
    press(window->play());
    ASSERT_TRUE(wait(
        [&] {
            return window->DeckCurrent->playing && window->DeckCurrent->dbRecord() > 0 &&
                   !window->nextSongInProgress && window->DeckNext->dbRecord() > 0 &&
                   !window->cueNextIsDirty();
        },
        20000))
        << reports().toStdString();
    const std::int64_t tone = window->DeckCurrent->dbRecord();
    const auto logged = [&] {
        int n = 0;
        for (const PlayLog::Entry& e : PlayLog::instance().queue()) n += e.record == stream;
        return n;
    };
    const auto vlc = [&]() -> VlcMediaPlayer* {
        auto* p =
            dynamic_cast<myHTMLAudioPlayer*>(avengine::host().player(window->DeckNext->Channel));
        return p && p->useVLC ? p->vlcPlayer() : nullptr;
    };

    avengine::host().soundServerGone(true);
    window->cPlaylist()->list()->insertRow(stream, 1, false);
    window->cueNext(true);
    ASSERT_TRUE(
        wait([&] { return window->DeckNext->dbRecord() == stream && !window->cueNextIsDirty(); },
             20000));
    ASSERT_NE(vlc(), nullptr);
    press(window->Segway());
    holdAt(clock.now() + 1);
    EXPECT_EQ(window->BufferStreamTimer()->mode(), Timer::Off);
    // Nothing is to happen: the stream is given the time it takes to start on a quiet machine.
    EXPECT_FALSE(wait([&] { return vlc()->isPlaying() || vlc()->Time() > 0; }, 4000))
        << "the stream started while the server was gone";
    EXPECT_EQ(window->DeckCurrent->dbRecord(), tone);
    EXPECT_TRUE(window->DeckCurrent->playing);
    EXPECT_EQ(logged(), 0);
    held = false;

    avengine::host().soundServerGone(false);
    ASSERT_TRUE(wait([&] { return vlc() && vlc()->Time() > 0; }, 20000))
        << "the stream is started once the server is back";
    press(window->Segway());
    ASSERT_TRUE(wait([&] { return streamOnAir(); }, 20000)) << reports().toStdString();
    EXPECT_EQ(logged(), 1);
}

// A stream server that answers the request and then sends nothing: the stream opens and
// never plays.
struct SilentStreamServer {
    SilentStreamServer() {
        server.listen(QHostAddress::LocalHost);
        QObject::connect(&server, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* socket = server.nextPendingConnection()) {
                socket->setParent(&server);
                socket->write("HTTP/1.0 200 OK\r\nContent-Type: audio/mpeg\r\n\r\n");
            }
        });
    }
    QString url() const {
        return QStringLiteral("http://127.0.0.1:%1/live").arg(server.serverPort());
    }
    QTcpServer server;
};

// The silent stream queued first, and cued on the idle deck.
void StreamOnAirProgram::queueSilentStreamThenTones(const SilentStreamServer& silent) {
    ASSERT_TRUE(silent.server.isListening());
    queueStreamThenTones();
    zuDbMod::zuData().filepath(stream, 0, silent.url());
    window->cueNext(true);
    ASSERT_TRUE(wait([&] { return window->DeckNext->dbRecord() == stream; }, 20000));
}

// A stream that opens but never plays when the Play button starts it: the buffering wait
// closes it after seven looks and opens it again three looks later.
TEST_F(StreamOnAirProgram, AStreamThatDoesNotStartIsOpenedAgainByTheBufferingWait) {
    SilentStreamServer silent;
    ASSERT_NO_FATAL_FAILURE(queueSilentStreamThenTones(silent));
    const auto streamPlayer = [&]() -> MyPlayer* {
        return window->DeckNext ? avengine::host().player(window->DeckNext->Channel) : nullptr;
    };
    press(window->play());
    ASSERT_TRUE(wait([&] { return window->BufferStreamTimer()->mode() != Timer::Off; }, 20000))
        << reports().toStdString();
    ASSERT_TRUE(wait([&] { return streamPlayer()->dbRecord() == stream; }, 10000));
    EXPECT_TRUE(wait([&] { return streamPlayer()->dbRecord() != stream; }, 20000))
        << "the buffering wait closes the stream";
    EXPECT_TRUE(wait([&] { return streamPlayer()->dbRecord() == stream; }, 10000))
        << "and opens it again";
    EXPECT_NE(window->BufferStreamTimer()->mode(), Timer::Off) << "the wait goes on";
}

// The wait for a stream's buffer ended by each thing that changes the decks meanwhile: a
// deck's Cue, a deck's Pause, another wait taking the window over (as a playlist load or a
// removal does), the playlist's Stop. Each ends it at once: the window goes, the timer stops,
// no transition is left running and the stream's deck stands cued with its row next; a
// Segue then waits for the stream's buffer again.
TEST_F(StreamOnAirProgram, WhatChangesTheDecksDuringTheBufferingCallsTheSegueOff) {
    SilentStreamServer silent;
    ASSERT_NO_FATAL_FAILURE(queueSilentStreamThenTones(silent));
    const auto buffering = [&] {
        return window->BufferStreamTimer()->mode() != Timer::Off && window->nextSongInProgress;
    };
    press(window->play());
    const std::vector<std::pair<const char*, std::function<void()>>> presses{
        {"the stream deck's Cue", [&] { press(window->DeckNext->cuebutt); }},
        {"the other deck's Pause", [&] { press(window->DeckCurrent->PauseButt); }},
        {"another wait", [] { Seam<encodedecode::DialogService>::get().showme(false); }},
        {"the playlist's Stop", [&] { press(window->play()); }},
    };
    for (const auto& [name, change] : presses) {
        ASSERT_TRUE(wait(buffering, 20000) && wait1::instance().isActive)
            << name << ": the segue waits for the buffer\n"
            << reports().toStdString();
        change();
        EXPECT_FALSE(window->BufferStreamTimer()->mode() != Timer::Off ||
                     window->nextSongInProgress)
            << name << " calls the segue off";
        EXPECT_EQ(wait1::instance().isActive, std::string(name) == "another wait") << name;
        EXPECT_TRUE(window->DeckNext->dbRecord() == stream && !window->DeckNext->playing &&
                    window->playQueue().CuedRecord(1) == stream)
            << name << ": the stream stands cued next";
        Seam<encodedecode::DialogService>::get().hideme();
        window->segway_click();
    }
    EXPECT_TRUE(wait(buffering, 20000)) << "a Segue after the Stop waits for the buffer again";
}

}  // namespace
